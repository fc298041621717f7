// Benchmark of one scoreboard click: totals::runUpdateCycle on "a.txt", timed from inside
// the process around that one call. Nothing here is part of the test suite.
//
//   bench_score_update size [-n N] [-w WARMUP] [--pad-mb MB] [--cold] [--no-reference] [DIR]
//       N timed updates (default 200) of an "a.txt" of two lines, and N timed updates of an
//       "a.txt" whose two number lines are followed by MB MiB (default 100) of further lines.
//       Each update rewrites the file to two lines, so the padding is appended again before
//       every update of the big file, untimed and flushed to disk (fsync) before the clock
//       starts; before every timed step the filesystem is settled (syncfs, untimed). The two files
//       are updated in turn (ABBA order) so that both see the same disk. With --cold, both files
//       are dropped from the page cache before every update (untimed), as files that have not been
//       touched for a while; by default the padding stays cached. Unless --no-reference, each round
//       also times the bare system calls of a durable replace (write and fsync a new two-line
//       file, rename it over the old one, fsync the directory), without the scoreboard code, over
//       a two-line file and over a padded file in the same state: the floor that the filesystem
//       sets. Target: median(big) / median(small) <= 1.5.
//   bench_score_update throughput [-p P] [-m M] [DIR]
//       P worker processes (default 3) of this program in one directory, each doing M
//       (default 200) locked updates adding 1 and 2; reports the wall time from "go" until the
//       last worker ended, the updates per second, and checks that no update was lost.
//   bench_score_update worker M POINTS1 POINTS2
//       One worker of `throughput`: says "ready", waits for a line on stdin, does M updates,
//       then prints "done <total ms> <median ms> <p90 ms> <max ms>".
//
// DIR is where the fresh temporary directory is made (default: TMPDIR or /tmp). Every run
// names the filesystem it measured, since the filesystem decides the figures.
// Each mode prints one "RESULT ..." line of key=value pairs for bench/score/run.sh.
// Exit status: 0 target met and totals right, 1 a target or a check failed, 2 could not run.

#include "bench_support.h"
#include "messages/kit_error.h"
#include "size_bench.h"
#include "throughput_bench.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.size() > 1 ? args[1] : QString();
    try {
        if (mode == u"size"_s)
            return scorebench::sizeMode(args);
        if (mode == u"throughput"_s)
            return scorebench::throughputMode(args);
        if (mode == u"worker"_s)
            return scorebench::workerMode(args);
    } catch (const kit::KitError& error) {
        std::fprintf(stderr, "bench_score_update: update failed: %s\n",
                     qPrintable(error.message()));
        return mode == u"worker"_s ? 1 : 2;
    } catch (const scorebench::BenchError& error) {
        std::fprintf(stderr, "bench_score_update: %s\n", error.what());
        return 2;
    }
    std::fprintf(stderr,
                 "usage: bench_score_update size [-n N] [-w WARMUP] [--pad-mb MB] [--cold]\n"
                 "                          [--no-reference] [DIR]\n"
                 "       bench_score_update throughput [-p P] [-m M] [DIR]\n");
    return 2;
}
