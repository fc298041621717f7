/*
 * Measures how many locked score updates per second several processes manage on one shared
 * "a.txt". The throughput mode writes a fresh two-line file into a temporary directory, starts
 * copies of this same program in worker mode there, and releases them all at once with a "go"
 * line. Each worker times its own update() calls and answers with one "done" line, which the
 * parent gathers into WorkerFigures before reading the file back to check that no update was lost.
 */
#include "throughput_bench.h"

#include "bench_support.h"
#include "filesystem_info.h"
#include "score_files.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace scorebench {

namespace {

using Workers = std::vector<std::unique_ptr<QProcess>>;

void describeRun(const Filesystem& filesystem, const QString& directory, int processes, int count) {
    printWhere(filesystem, directory);
    if (isMemoryBacked(filesystem))
        print(
            u"note: %1 keeps files in memory, so fsync costs nothing here"_s.arg(filesystem.type));
    print(u"%1 worker processes x %2 locked updates of +1/+2 on one a.txt"_s.arg(processes).arg(
        count));
}

// Starts every worker and waits until each says "ready": process start-up is not timed.
Workers startWorkers(int processes, int count, const QString& directory) {
    Workers workers;
    // Every worker is started before any is waited on for "ready", so their start-ups overlap.
    for (int i = 0; i < processes; ++i) {
        auto worker = std::make_unique<QProcess>();
        worker->setWorkingDirectory(directory);
        // Workers' stderr goes straight to this process's; only stdout is piped, and it carries
        // the "ready" and "done" lines.
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The worker is this program itself with "worker M 1 2", so each update adds 1 to the
        // first total and 2 to the second, as report() expects.
        worker->start(QCoreApplication::applicationFilePath(),
                      {u"worker"_s, QString::number(count), u"1"_s, u"2"_s});
        if (!worker->waitForStarted(10000))
            throw BenchError(u"cannot start a worker: %1"_s.arg(worker->errorString()));
        workers.push_back(std::move(worker));
    }
    for (auto& worker : workers) {
        while (!worker->canReadLine())
            if (!worker->waitForReadyRead(30000))
                throw BenchError(u"a worker did not get ready"_s);
        // readLine() consumes the "ready" line here, so what is left on stdout at the end is the
        // "done" line alone.
        if (worker->readLine().trimmed() != "ready")
            throw BenchError(u"a worker said something else than ready"_s);
    }
    return workers;
}

// Says "go" to every worker and waits until the last has ended: the wall time (ms).
double runWorkers(Workers& workers, const QString& directory) {
    settle(directory);
    const auto start = Clock::now();
    // All "go" lines are written before any write is waited on, so the workers begin as close
    // together as the loop allows.
    for (auto& worker : workers)
        worker->write("go\n");
    for (auto& worker : workers)
        worker->waitForBytesWritten(10000);
    for (auto& worker : workers) {
        if (!worker->waitForFinished(30 * 60 * 1000))
            throw BenchError(u"a worker did not finish within 30 minutes"_s);
    }
    return millisecondsBetween(start, Clock::now());
}

// What the workers said: the median of each, the worst p90 and maximum of all.
struct WorkerFigures {
    std::vector<double> medians;
    double worstMax = 0;
    double worstP90 = 0;
    bool ok = true;
};

// Takes the "done" line of worker `number` and prints it; false when it failed.
bool takeWorker(QProcess& worker, std::size_t number, int count, WorkerFigures& figures) {
    const QByteArray output = worker.readAllStandardOutput().trimmed();
    const QList<QByteArray> fields = output.split(' ');
    // The line must be "done" then four numbers: total, median, p90 and maximum, at indices 1 to
    // 4.
    const bool ok = worker.exitStatus() == QProcess::NormalExit && worker.exitCode() == 0 &&
                    fields.size() == 5 && fields[0] == "done";
    if (!ok) {
        print(u"worker %1 failed: exit code %2, output \"%3\""_s.arg(number)
                  .arg(worker.exitCode())
                  .arg(QString::fromUtf8(output)));
        return false;
    }
    figures.medians.push_back(fields[2].toDouble());
    figures.worstP90 = std::max(figures.worstP90, fields[3].toDouble());
    figures.worstMax = std::max(figures.worstMax, fields[4].toDouble());
    print(u"worker %1: %2 updates in %3 ms, per update median %4 ms, p90 %5 ms, max %6 ms"_s
              .arg(number)
              .arg(count)
              .arg(ms(fields[1].toDouble()), ms(fields[2].toDouble()), ms(fields[3].toDouble()),
                   ms(fields[4].toDouble())));
    return true;
}

WorkerFigures collectWorkers(Workers& workers, int count) {
    WorkerFigures figures;
    // Workers are numbered from 1, and a failure does not stop the loop, so every worker's line is
    // printed.
    for (std::size_t i = 0; i < workers.size(); ++i)
        if (!takeWorker(*workers[i], i + 1, count, figures))
            figures.ok = false;
    return figures;
}

// Checks the file against every update made, prints the totals and the RESULT line; whether
// all held.
bool report(const QString& file, const Filesystem& filesystem, int processes, int count,
            double total, const WorkerFigures& workers) {
    // Each of P workers adds 1 and 2 M times: with P = 3 and M = 200 the file must end as 600 and
    // 1200.
    const double expected1 = double(processes) * count;
    const double expected2 = 2 * expected1;
    const Totals totals = readTotals(file);
    // Positive when updates were lost; a NaN from readTotals() prints as unreadable and fails the
    // equality check.
    const double lost = expected1 - totals.first;
    const bool totalsRight = totals.first == expected1 && totals.second == expected2;
    // Updates of all processes per second of wall time: 600 updates in 1500 ms give 400.0 per
    // second and 2.5 ms per update.
    const double perSecond = expected1 / (total / 1000);
    print(u"total %1 ms for %2 updates: %3 updates/s (%4 ms per update, all processes)"_s
              .arg(ms(total))
              .arg(expected1)
              .arg(QString::number(perSecond, 'f', 1), ms(total / expected1)));
    print(u"final file: %1, expected %2 / %3: updates lost: %4 (%5)"_s.arg(totals.text)
              .arg(expected1)
              .arg(expected2)
              .arg(std::isnan(lost) ? u"unreadable"_s : QString::number(lost))
              .arg(totalsRight ? u"OK"_s : u"WRONG"_s));
    const Stats medians = statsOf(workers.medians);
    // The file's text loses its spaces so the RESULT line stays space-separated key=value fields;
    // PASS needs the right totals and every worker's success.
    print(u"RESULT throughput fs=%1 p=%2 m=%3 total_ms=%4 updates_per_s=%5 median_ms=%6 "
          u"worst_p90_ms=%7 worst_max_ms=%8 final=%9 lost=%10 verdict=%11"_s.arg(filesystem.type)
              .arg(processes)
              .arg(count)
              .arg(ms(total), QString::number(perSecond, 'f', 1), ms(medians.median),
                   ms(workers.worstP90), ms(workers.worstMax))
              .arg(QString(totals.text).remove(u' '))
              .arg(std::isnan(lost) ? u"?"_s : QString::number(lost))
              .arg(totalsRight && workers.ok ? u"PASS"_s : u"FAIL"_s));
    return totalsRight && workers.ok;
}

} // namespace

int throughputMode(const QStringList& args) {
    const Options options = parseOptions(args, 2, {u"-p"_s, u"-m"_s});
    const int processes = positive(options.value(u"-p"_s, u"3"_s), u"P"_s);
    const int count = positive(options.value(u"-m"_s, u"200"_s), u"M"_s);

    QTemporaryDir root(temporaryBase(options.directory));
    if (!root.isValid())
        throw BenchError(u"cannot create a temporary directory: %1"_s.arg(root.errorString()));
    // Both totals start at 0, which report() relies on when it compares them with P x M and 2 x P
    // x M.
    createFile(root.filePath(u"a.txt"_s), "0\n0\n");
    const Filesystem filesystem = filesystemOf(root.path());
    describeRun(filesystem, root.path(), processes, count);

    // Start-up and the "ready" handshake come before runWorkers(), so only the updates fall inside
    // the timed span.
    Workers workers = startWorkers(processes, count, root.path());
    const double total = runWorkers(workers, root.path());
    const WorkerFigures figures = collectWorkers(workers, count);
    return report(root.filePath(u"a.txt"_s), filesystem, processes, count, total, figures) ? 0 : 1;
}

int workerMode(const QStringList& args) {
    if (args.size() != 5)
        throw BenchError(u"usage: worker M POINTS1 POINTS2"_s);
    const int count = positive(args[2], u"M"_s);
    const double points1 = args[3].toDouble();
    const double points2 = args[4].toDouble();
    std::puts("ready");
    // stdout is a pipe here, so without the flush "ready" could stay buffered while the parent
    // waits for it.
    std::fflush(stdout);
    char line[16];
    // Any line releases the worker; end of input exits with 2 and no "done" line, which
    // takeWorker() counts as a failure.
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        return 2;

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const auto before = Clock::now();
        // Each call is timed alone for the median, p90 and maximum, while total spans the whole
        // loop.
        update(points1, points2);
        times.push_back(millisecondsBetween(before, Clock::now()));
    }
    const double total = millisecondsBetween(start, Clock::now());
    const Stats stats = statsOf(times);
    std::printf("done %.3f %.3f %.3f %.3f\n", total, stats.median, stats.p90, stats.max);
    return 0;
}

} // namespace scorebench
