// Benchmark of the final game's clock: how late its zero comes against its deadline, in the
// real board's window with the real clock and timers. Nothing here is part of the test suite.
//
//   bench_countdown_zero [-n N] [-s SECONDS]
//
// A finale board is opened (any Qt platform: offscreen by default) with the first player's
// time set to SECONDS (default 1) in a settings file of its own. Each of N runs (default 20)
// puts the clock back (F8), starts it (F7) and waits for its zero; the zero's lateness is the
// time from the deadline (the start plus SECONDS) to the moment the board tells zero, where the
// sound «время» is played. Target: the latest zero within 20 ms of its deadline.
// Exit status: 0 target met, 1 missed, 2 the benchmark itself could not run.

#include "board/board.h"
#include "board/board_data.h"
#include "host/host_window.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono;

namespace {

constexpr double targetMs = 20.0;

struct Options {
    int runs = 20;
    int seconds = 1;
};

bool readOptions(int argc, char* argv[], Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (flag == "-n" && value > 0)
            options.runs = value;
        else if (flag == "-s" && value > 0 && value <= 600)
            options.seconds = value;
        else
            return false;
    }
    return argc % 2 == 1;
}

// A settings file giving the first player `seconds`, in XDG_CONFIG_HOME of this process.
bool setFirstPlayersTime(const QTemporaryDir& config, int seconds) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QFile file(config.filePath(u"quizkit/quizkit.conf"_s));
    return QDir(config.path()).mkpath(u"quizkit"_s) && file.open(QIODevice::WriteOnly) &&
           file.write(u"[countdown]\nfirst=%1\n"_s.arg(seconds).toUtf8()) > 0;
}

// One run: F8, F7, and the zero's lateness against the deadline, in milliseconds.
double lateness(board::Board& board, int seconds) {
    QEventLoop loop;
    steady_clock::time_point told;
    board.clock().setWhenZero([&] {
        told = steady_clock::now();
        loop.quit();
    });
    board.clock().reset();
    const auto started = steady_clock::now();
    board.clock().startOrPause(board::Countdown::Player::First);
    QTimer::singleShot(seconds * 1000 + 5000, &loop, [&loop] { loop.exit(1); });
    if (loop.exec() != 0)
        return -1; // never told
    return duration<double, std::milli>(told - (started + std::chrono::seconds(seconds))).count();
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_countdown_zero [-n N] [-s SECONDS]\n");
        return 2;
    }
    QApplication application(argc, argv);
    const QTemporaryDir config;
    if (!config.isValid() || !setFirstPlayersTime(config, options.seconds)) {
        std::fprintf(stderr, "bench_countdown_zero: cannot write the settings file\n");
        return 2;
    }
    kit::HostWindow host(board::finale().form);
    board::Board board(host, board::finale());
    host.show();
    std::vector<double> late;
    for (int run = 0; run < options.runs; ++run) {
        late.push_back(lateness(board, options.seconds));
        if (late.back() < 0) {
            std::fprintf(stderr, "bench_countdown_zero: run %d never reached zero\n", run + 1);
            return 2;
        }
    }
    std::sort(late.begin(), late.end());
    const double median = late[late.size() / 2];
    const bool met = late.back() <= targetMs && late.front() >= 0;
    std::printf("countdown zero against its deadline, %d runs of %d s: earliest %.2f ms, median "
                "%.2f ms, latest %.2f ms (target: within %.0f ms) %s\n",
                options.runs, options.seconds, late.front(), median, late.back(), targetMs,
                met ? "PASS" : "FAIL");
    return met ? 0 : 1;
}
