// The sound benchmark of the real window:
//   bench_click_sound [-n CLICKS] [-z ZEROES] X Y COMMAND...
//   bench_click_sound -k READY,BUTTON [-n PRESSES] COMMAND...
// starts COMMAND (a board, `finale`; or `round`) on the display in $DISPLAY with its sound going
// to a server whose null sink's monitor "quiz.monitor" it records, and times
//   - a click (XTEST) on the row button at client (X, Y), whose empty answer scores nothing,
//     to the first loud sample (over -40 dBFS) of its «неверно» arriving from the sink's monitor,
//     CLICKS times (50 by default);
//   - the final game's clock: F8 then F7, its zero due one second after F7 (the settings give
//     both players 1 s), to the first loud sample of «время», ZEROES times (10 by default);
//   - with -k, instead of both: a team's button in the face-off, READY (F2) then BUTTON (F3)
//     pressed through XTEST, from BUTTON's press to the first loud sample of its «кнопка»,
//     PRESSES times (50 by default).
// Each figure is an upper bound, the monitor's own delivery (5 ms fragments) included. It
// prints every time, the medians and the slowest, and PASS or FAIL against the targets (a
// click or a button: median <= 30 ms, slowest <= 50 ms; a zero: within 50 ms of its deadline,
// the clock's 20 ms and the sound's 30 ms); exit status 1 when one is missed, 2 when it cannot
// measure. Run it with a server and an X server (bench/sound/click_sound.sh).
#include "../x_watch.h"
#include "monitor_recorder.h"

#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double clickMedian = 30.0;  // ms
constexpr double clickSlowest = 50.0; // ms
constexpr double zeroSlowest = 50.0;  // ms after the deadline
constexpr auto clockTime = std::chrono::seconds(1);

// What sets a sound off: a click at (x, y) of the root window, or the ready key then a team's
// button.
struct Action {
    int x = 0;
    int y = 0;
    KeySym ready = NoSymbol;
    KeySym button = NoSymbol;

    bool byKeys() const { return button != NoSymbol; }
    // What comes before the moment measured from, which sounds nothing.
    void prepare() const {
        if (byKeys())
            xwatch::press_key(ready);
    }
    // The moment measured from.
    void take() const {
        if (byKeys())
            xwatch::press_key(button);
        else
            xwatch::click_at(x, y);
    }
};

struct Setup {
    int clicks = 50;
    int zeroes = 10;
    Action action;
    char** command = nullptr;
};

double msSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The action's time to its sound in ms, or -1 when none came within `seconds`.
double actionToSound(MonitorRecorder& monitor, const Action& action, int seconds) {
    if (!monitor.waitForQuiet(200000, 10))
        return -1.0;
    action.prepare();
    const int sound = monitor.soundsBegun() + 1;
    const auto taken = Clock::now();
    action.take();
    const auto heard = monitor.soundArrival(sound, seconds);
    return heard ? msSince(taken, *heard) : -1.0;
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

// The window reaches its sound server a moment after it shows: acts until it is heard.
bool waitForSound(MonitorRecorder& monitor, const Action& action) {
    for (int attempt = 0; attempt < 30; ++attempt)
        if (actionToSound(monitor, action, 1) >= 0)
            return true;
    return false;
}

// The window has the keyboard, as a desktop gives it to the window the host works in (there is
// no window manager to do it).
void giveKeyboard(Window window) {
    XSetInputFocus(xwatch::display, window, RevertToParent, CurrentTime);
    XSync(xwatch::display, False);
}

// "F2,F3" as the ready key and the button.
bool readKeys(const char* names, Action& action) {
    const char* comma = std::strchr(names, ',');
    if (!comma)
        return false;
    action.ready = XStringToKeysym(std::string(names, comma).c_str());
    action.button = XStringToKeysym(comma + 1);
    return action.ready != NoSymbol && action.button != NoSymbol;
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
        else if (std::strcmp(argv[i], "-k") != 0 || !readKeys(argv[i + 1], setup.action))
            return false;
    }
    if (setup.action.byKeys()) {
        setup.zeroes = 0; // the clock is the final game's
        setup.command = argv + i;
        return argc - i >= 1;
    }
    if (argc - i < 3)
        return false;
    setup.action.x = std::atoi(argv[i]);
    setup.action.y = std::atoi(argv[i + 1]);
    setup.command = argv + i + 2;
    return true;
}

void report(std::vector<double>& sounds, std::vector<double>& zeroes, bool byKeys) {
    print(byKeys ? "a team's button to its «кнопка» at the sink"
                 : "a click to its «неверно» at the sink",
          sounds);
    if (!zeroes.empty())
        print("the clock's deadline to its «время» at the sink", zeroes);
}

// Against the targets, the times sorted (report() sorts them).
bool targetsMet(const std::vector<double>& sounds, const std::vector<double>& zeroes) {
    const bool met = sounds[sounds.size() / 2] <= clickMedian && sounds.back() <= clickSlowest &&
                     (zeroes.empty() || zeroes.back() <= zeroSlowest);
    std::printf("targets: median <= %.0f, slowest <= %.0f", clickMedian, clickSlowest);
    if (!zeroes.empty())
        std::printf("; a zero <= %.0f after its deadline", zeroSlowest);
    std::printf(": %s\n", met ? "PASS" : "FAIL");
    return met;
}

} // namespace

int main(int argc, char** argv) {
    Setup setup;
    if (!readSetup(argc, argv, setup)) {
        std::fprintf(stderr, "usage: bench_click_sound [-n CLICKS] [-z ZEROES] X Y COMMAND...\n"
                             "       bench_click_sound -k READY,BUTTON [-n PRESSES] COMMAND...\n");
        return 2;
    }
    if (!xwatch::open_display("click_sound"))
        return 2;
    xwatch::start_program(setup.command);
    double shownMs = 0;
    const Window window = xwatch::first_frame(xwatch::now_ms(), 0, &shownMs);
    Action& action = setup.action;
    if (action.byKeys())
        giveKeyboard(window);
    else
        xwatch::to_root(window, &action.x, &action.y);
    MonitorRecorder monitor("quiz.monitor");
    if (!monitor.start(30) || !waitForSound(monitor, action))
        xwatch::give_up("no sound from the program's window");
    std::vector<double> sounds, zeroes;
    for (int i = 0; i < setup.clicks; ++i) {
        sounds.push_back(actionToSound(monitor, action, 5));
        if (sounds.back() < 0)
            xwatch::give_up(action.byKeys() ? "a button was not heard" : "a click was not heard");
    }
    for (int i = 0; i < setup.zeroes; ++i) {
        zeroes.push_back(zeroToSound(monitor));
        if (zeroes.back() < -1e6)
            xwatch::give_up("the clock's zero was not heard");
    }
    xwatch::end_program();
    report(sounds, zeroes, action.byKeys());
    return targetsMet(sounds, zeroes) ? 0 : 1;
}
