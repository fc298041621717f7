// The sound benchmark's measurement: bench_sound_latency [-n PRESSES] [SOURCE] plays the cue
// «верно» PRESSES times (50 by default) through a SoundPlayer and finds each on the sink's
// monitor SOURCE ("quiz.monitor" by default): the time from play() until the cue's first loud
// sample (over -40 dBFS) arrives from the sink's monitor. That arrival comes after the sink
// played the sample, so the figure is an upper bound of the time to the sink (by the monitor's
// own delivery, its fragments being 5 ms). It prints every time, the median and the
// slowest, and PASS or FAIL against the targets (median <= 30 ms, slowest <= 50 ms); exit status
// 1 when one is missed, 2 when it cannot measure. Run it with a server (bench/sound/latency.sh).
#include "monitor_recorder.h"
#include "sound/sound_player.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double targetMedian = 30.0;  // ms
constexpr double targetSlowest = 50.0; // ms

bool waitUntilReady(const kit::SoundPlayer& player) {
    QDeadlineTimer deadline(30000);
    while (player.serverState() != kit::ServerState::Ready && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return player.serverState() == kit::ServerState::Ready;
}

// One press: the time in ms from play() to the first loud sample arriving from the sink, or -1.
double press(kit::SoundPlayer& player, MonitorRecorder& monitor) {
    if (!monitor.waitForQuiet(200000, 10))
        return -1.0;
    const int sound = monitor.soundsBegun() + 1;
    const auto pressed = std::chrono::steady_clock::now();
    player.play(kit::Cue::Right);
    const auto heard = monitor.soundArrival(sound, 5);
    if (!heard)
        return -1.0;
    return std::chrono::duration<double, std::milli>(*heard - pressed).count();
}

int report(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double slowest = times.back();
    const bool met = median <= targetMedian && slowest <= targetSlowest;
    std::printf("play() to the first loud sample at the sink, %zu presses (ms):\n", times.size());
    std::printf("fastest %.1f  median %.1f (target <= %.0f)  slowest %.1f (target <= %.0f)  %s\n",
                times.front(), median, targetMedian, slowest, targetSlowest, met ? "PASS" : "FAIL");
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    int presses = 50;
    const char* source = "quiz.monitor";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc)
            presses = std::max(1, std::atoi(argv[++i]));
        else
            source = argv[i];
    }
    kit::SoundPlayer player(QStringLiteral("bench_sound_latency"),
                            QStringLiteral("quizkit-finale"));
    player.start();
    MonitorRecorder monitor(source);
    if (!waitUntilReady(player) || !monitor.start(30)) {
        std::fprintf(stderr, "bench_sound_latency: no sound server, or no monitor %s\n", source);
        return 2;
    }
    std::vector<double> times;
    for (int i = 0; i < presses; ++i) {
        const double time = press(player, monitor);
        if (time < 0) {
            std::fprintf(stderr, "bench_sound_latency: press %d was not heard\n", i + 1);
            return 2;
        }
        std::printf("press %d: %.1f ms\n", i + 1, time);
        times.push_back(time);
    }
    return report(times);
}
