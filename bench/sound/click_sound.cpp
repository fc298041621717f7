// The sound benchmark of the real window: bench_click_sound [-n CLICKS] [-z ZEROES] X Y COMMAND...
// starts COMMAND (a board, `finale`) on the display in $DISPLAY with its sound going to a server
// whose null sink's monitor "quiz.monitor" it records, and times
//   - a click (XTEST) on the row button at client (X, Y), whose empty answer scores nothing,
//     to the first loud sample (over -40 dBFS) of its «неверно» arriving from the sink's monitor,
//     CLICKS times (50 by default);
//   - the final game's clock: F8 then F7, its zero due one second after F7 (the settings give
//     both players 1 s), to the first loud sample of «время», ZEROES times (10 by default).
// Each figure is an upper bound, the monitor's own delivery (5 ms fragments) included. It
// prints every time, the medians and the slowest, and PASS or FAIL against the targets (a
// click: median <= 30 ms, slowest <= 50 ms; a zero: within 50 ms of its deadline, the clock's
// 20 ms and the sound's 30 ms); exit status 1 when one is missed, 2 when it cannot measure.
// Run it with a server and an X server (bench/sound/click_sound.sh).
#include "../x_watch.h"
#include "monitor_recorder.h"

#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double clickMedian = 30.0;  // ms
constexpr double clickSlowest = 50.0; // ms
constexpr double zeroSlowest = 50.0;  // ms after the deadline
constexpr auto clockTime = std::chrono::seconds(1);

struct Setup {
    int clicks = 50;
    int zeroes = 10;
    int x = 0;
    int y = 0;
    char** command = nullptr;
};

double msSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The click's time to its sound in ms, or -1 when none came within `seconds`.
double clickToSound(MonitorRecorder& monitor, int x, int y, int seconds) {
    if (!monitor.waitForQuiet(200000, 10))
        return -1.0;
    const int sound = monitor.soundsBegun() + 1;
    const auto clicked = Clock::now();
    xwatch::click_at(x, y);
    const auto heard = monitor.soundArrival(sound, seconds);
    return heard ? msSince(clicked, *heard) : -1.0;
}

// F8, F7, and the time from the clock's deadline to its «время» in ms; a large negative number
// when none came.
double zeroToSound(MonitorRecorder& monitor) {
    if (!monitor.waitForQuiet(200000, 10))
        return -1e9;
    xwatch::press_key(XK_F8);
    const int sound = monitor.soundsBegun() + 1;
    const auto started = Clock::now();
    xwatch::press_key(XK_F7);
    const auto heard = monitor.soundArrival(sound, 5);
    return heard ? msSince(started + clockTime, *heard) : -1e9;
}

// The window reaches its sound server a moment after it shows: clicks until one is heard.
bool waitForSound(MonitorRecorder& monitor, int x, int y) {
    for (int attempt = 0; attempt < 30; ++attempt)
        if (clickToSound(monitor, x, y, 1) >= 0)
            return true;
    return false;
}

void print(const char* what, std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    std::printf("%s, %zu times (ms): fastest %.1f  median %.1f  slowest %.1f\n", what, times.size(),
                times.front(), times[times.size() / 2], times.back());
}

bool readSetup(int argc, char** argv, Setup& setup) {
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        if (std::strcmp(argv[i], "-n") == 0)
            setup.clicks = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "-z") == 0)
            setup.zeroes = std::max(1, std::atoi(argv[i + 1]));
        else
            return false;
    }
    if (argc - i < 3)
        return false;
    setup.x = std::atoi(argv[i]);
    setup.y = std::atoi(argv[i + 1]);
    setup.command = argv + i + 2;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Setup setup;
    if (!readSetup(argc, argv, setup)) {
        std::fprintf(stderr, "usage: bench_click_sound [-n CLICKS] [-z ZEROES] X Y COMMAND...\n");
        return 2;
    }
    if (!xwatch::open_display("click_sound"))
        return 2;
    xwatch::start_program(setup.command);
    double shownMs = 0;
    const Window window = xwatch::first_frame(xwatch::now_ms(), 0, &shownMs);
    int x = setup.x, y = setup.y;
    xwatch::to_root(window, &x, &y);
    MonitorRecorder monitor("quiz.monitor");
    if (!monitor.start(30) || !waitForSound(monitor, x, y))
        xwatch::give_up("no sound from the program's window");
    std::vector<double> clicks, zeroes;
    for (int i = 0; i < setup.clicks; ++i) {
        clicks.push_back(clickToSound(monitor, x, y, 5));
        if (clicks.back() < 0)
            xwatch::give_up("a click was not heard");
    }
    for (int i = 0; i < setup.zeroes; ++i) {
        zeroes.push_back(zeroToSound(monitor));
        if (zeroes.back() < -1e6)
            xwatch::give_up("the clock's zero was not heard");
    }
    xwatch::end_program();
    print("a click to its «неверно» at the sink", clicks);
    print("the clock's deadline to its «время» at the sink", zeroes);
    const bool met = clicks[clicks.size() / 2] <= clickMedian && clicks.back() <= clickSlowest &&
                     zeroes.back() <= zeroSlowest;
    std::printf("targets: a click median <= %.0f, slowest <= %.0f; a zero <= %.0f after its "
                "deadline: %s\n",
                clickMedian, clickSlowest, zeroSlowest, met ? "PASS" : "FAIL");
    return met ? 0 : 1;
}
