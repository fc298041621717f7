// Benchmark of one scoreboard click: scoreboard::runUpdateCycle on "a.txt", timed from inside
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

#include "common/kit_error.h"
#include "scoreboard/score_cycle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Thrown when the benchmark itself cannot run (exit status 2).
class BenchError : public std::runtime_error {
public:
    explicit BenchError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

struct Stats {
    double median = 0;
    double p90 = 0;
    double min = 0;
    double max = 0;
};

// The median, and the 90th percentile by the nearest-rank method.
Stats statsOf(std::vector<double> samples) {
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    Stats stats;
    stats.median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    const auto rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(n)));
    stats.p90 = samples[std::max<std::size_t>(rank, 1) - 1];
    stats.min = samples.front();
    stats.max = samples.back();
    return stats;
}

// The filesystem that holds `path`, from /proc/self/mountinfo: the longest mount point that
// contains it (the last one listed when several are mounted on the same point).
struct Filesystem {
    QString type = u"unknown"_s;
    QString source;
    QString mountPoint;
};

QString unescapeMountField(const QString& field) {
    QString result;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                result += QChar(code);
                i += 3;
                continue;
            }
        }
        result += field[i];
    }
    return result;
}

Filesystem filesystemOf(const QString& path) {
    Filesystem best;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QFile mountinfo(u"/proc/self/mountinfo"_s);
    if (canonical.isEmpty() || !mountinfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return best;
    // A file of /proc has no size, so it is read to its end rather than up to atEnd().
    const QList<QByteArray> lines = mountinfo.readAll().split('\n');
    qsizetype bestLength = -1;
    for (const QByteArray& line : lines) {
        const QStringList fields =
            QString::fromUtf8(line).trimmed().split(u' ', Qt::SkipEmptyParts);
        const qsizetype separator = fields.indexOf(u"-"_s);
        if (fields.size() < 5 || separator < 0 || separator + 2 >= fields.size())
            continue;
        const QString mountPoint = unescapeMountField(fields[4]);
        const bool contains = mountPoint == u"/"_s || canonical == mountPoint ||
                              canonical.startsWith(mountPoint + u'/');
        if (contains && mountPoint.size() >= bestLength) {
            bestLength = mountPoint.size();
            best = {fields[separator + 1], unescapeMountField(fields[separator + 2]), mountPoint};
        }
    }
    return best;
}

// The load averages of /proc/loadavg: other work on the machine shows in the figures.
QString loadAverage() {
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return u"unknown"_s;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? QString::fromLatin1(fields[0] + ' ' + fields[1] + ' ' + fields[2])
                              : u"unknown"_s;
}

QString describe(const Filesystem& filesystem) {
    return u"%1 (%2 on %3)"_s.arg(filesystem.type, filesystem.source, filesystem.mountPoint);
}

bool isMemoryBacked(const Filesystem& filesystem) {
    return filesystem.type == u"tmpfs"_s || filesystem.type == u"ramfs"_s;
}

// A fresh temporary directory under `base` (or the default temporary directory).
QString temporaryBase(const QString& base) {
    const QString dir = base.isEmpty() ? QDir::tempPath() : base;
    if (!QDir().mkpath(dir))
        throw BenchError(u"cannot create the directory %1"_s.arg(dir));
    return QDir(dir).absoluteFilePath(u"score-bench-XXXXXX"_s);
}

void fsyncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throw BenchError(
            u"cannot open %1: %2"_s.arg(path, QString::fromLocal8Bit(strerror(errno))));
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot fsync %1"_s.arg(path));
}

void writeAll(int fd, const QByteArray& data, const QString& path) {
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw BenchError(u"cannot write %1"_s.arg(path));
        next += written;
        left -= written;
    }
}

// Writes a new file durably: its data and the directory entry.
void createFile(const QString& path, const QByteArray& contents) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw BenchError(u"cannot create %1"_s.arg(path));
    writeAll(fd, contents, path);
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot fsync %1"_s.arg(path));
    fsyncPath(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
}

// Appends `padding` to the file and waits until it is on disk, so that the big file is at rest
// when the timed update starts and no writeback of the padding is left for the update to meet.
void appendDurably(const QString& path, const QByteArray& padding) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        throw BenchError(u"cannot open %1 to pad it"_s.arg(path));
    writeAll(fd, padding, path);
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot fsync %1"_s.arg(path));
}

// Drops the file's pages from the page cache (it is already on disk), so that the next update
// meets the file as one that has not been touched for a while.
void evictFromCache(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw BenchError(u"cannot open %1"_s.arg(path));
    const int result = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot drop %1 from the page cache"_s.arg(path));
}

// Commits whatever the filesystem still has pending (the journal, the freeing and discarding of
// a replaced file), so that each timed step starts on a quiet filesystem and none pays for the
// step before it. The scoreboard lets go of a replaced file in a thread of its own after the
// click; the short pause gives that the time a host's next click would give it.
void settle(const QString& dir) {
    QThread::msleep(50);
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw BenchError(u"cannot open %1"_s.arg(dir));
    const int result = ::syncfs(fd);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot syncfs %1"_s.arg(dir));
}

// About `bytes` bytes of 64-byte text lines that follow the two number lines.
QByteArray makePadding(qint64 bytes) {
    constexpr qint64 lineLength = 64;
    const qint64 lines = std::max<qint64>(bytes / lineLength, 1);
    QByteArray padding;
    padding.reserve(lines * lineLength);
    for (qint64 number = 0; number < lines; ++number) {
        const QByteArray line = "further line " +
                                QByteArray::number(number).rightJustified(10, '0') +
                                " of the running score file ";
        padding.append(line.leftJustified(lineLength - 1, '.', true) + '\n');
    }
    return padding;
}

// The two numbers at the top of a score file.
struct Totals {
    double first = std::nan("");
    double second = std::nan("");
    QString text;
    qint64 size = 0;
};

Totals readTotals(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BenchError(u"cannot read %1"_s.arg(path));
    Totals totals;
    totals.size = file.size();
    const QString first = QString::fromUtf8(file.readLine(4096)).trimmed();
    const QString second = QString::fromUtf8(file.readLine(4096)).trimmed();
    bool ok1 = false;
    bool ok2 = false;
    const double value1 = first.toDouble(&ok1);
    const double value2 = second.toDouble(&ok2);
    if (ok1)
        totals.first = value1;
    if (ok2)
        totals.second = value2;
    totals.text = first + u" / "_s + second;
    return totals;
}

// One click on "a.txt" in the working directory; what it gives the window is not needed here.
void update(double points1, double points2) {
    scoreboard::runUpdateCycle([=] { return points1; }, [=] { return points2; });
}

QString ms(double value) {
    return QString::number(value, 'f', 2);
}

void print(const QString& text) {
    std::fputs(qPrintable(text), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Options -x VALUE, flags, and one optional directory.
struct Options {
    std::vector<std::pair<QString, QString>> values;
    QStringList flags;
    QString directory;

    bool has(const QString& flag) const { return flags.contains(flag); }

    QString value(const QString& name, const QString& fallback) const {
        for (const auto& [key, value] : values)
            if (key == name)
                return value;
        return fallback;
    }
};

Options parseOptions(const QStringList& args, qsizetype from, const QStringList& names,
                     const QStringList& flags = {}) {
    Options options;
    for (qsizetype i = from; i < args.size(); ++i) {
        if (flags.contains(args[i])) {
            options.flags.append(args[i]);
        } else if (names.contains(args[i]) && i + 1 < args.size()) {
            options.values.emplace_back(args[i], args[i + 1]);
            ++i;
        } else if (!args[i].startsWith(u'-') && options.directory.isEmpty()) {
            options.directory = args[i];
        } else {
            throw BenchError(u"unknown argument %1"_s.arg(args[i]));
        }
    }
    return options;
}

int positive(const QString& text, const QString& what) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        throw BenchError(u"%1 must be a positive number, not %2"_s.arg(what, text));
    return value;
}

int sizeMode(const QStringList& args) {
    const Options options = parseOptions(args, 2, {u"-n"_s, u"-w"_s, u"--pad-mb"_s},
                                         {u"--cold"_s, u"--no-reference"_s});
    const int count = positive(options.value(u"-n"_s, u"200"_s), u"N"_s);
    const QString warmupText = options.value(u"-w"_s, u"5"_s);
    const int warmup = warmupText == u"0"_s ? 0 : positive(warmupText, u"WARMUP"_s);
    const int padMiB = positive(options.value(u"--pad-mb"_s, u"100"_s), u"MB"_s);
    const bool cold = options.has(u"--cold"_s);
    const bool reference = !options.has(u"--no-reference"_s);

    QTemporaryDir root(temporaryBase(options.directory));
    if (!root.isValid())
        throw BenchError(u"cannot create a temporary directory: %1"_s.arg(root.errorString()));
    const QString smallDir = root.filePath(u"small"_s);
    const QString bigDir = root.filePath(u"big"_s);
    if (!QDir().mkpath(smallDir) || !QDir().mkpath(bigDir))
        throw BenchError(u"cannot create the directories in %1"_s.arg(root.path()));
    createFile(smallDir + u"/a.txt"_s, "0\n0\n");
    createFile(bigDir + u"/a.txt"_s, "0\n0\n");

    const Filesystem filesystem = filesystemOf(root.path());
    const QByteArray padding = makePadding(qint64{padMiB} * 1024 * 1024);
    print(u"filesystem: %1, directory %2"_s.arg(describe(filesystem), root.path()));
    print(u"load average before the run: %1 (%2 processors)"_s.arg(loadAverage())
              .arg(QThread::idealThreadCount()));
    if (isMemoryBacked(filesystem))
        print(u"note: %1 keeps files in memory, so fsync costs nothing here; run again with a "
              u"disk-backed DIR for the figures that matter"_s.arg(filesystem.type));
    print(u"updates: %1 timed per file after %2 untimed warm-up; padding %3 bytes (%4 MiB) in "
          u"%5 lines, appended and fsynced again before every update of the big file"_s.arg(count)
              .arg(warmup)
              .arg(padding.size())
              .arg(padMiB)
              .arg(padding.size() / 64));
    print(cold ? u"page cache: cold (both files dropped from the page cache before every update)"_s
               : u"page cache: warm (the padding stays cached as it was just written)"_s);

    const QString startDir = QDir::currentPath();
    std::vector<double> smallTimes;
    std::vector<double> bigTimes;
    std::vector<double> padTimes;
    std::vector<double> floorSmallTimes;
    std::vector<double> floorBigTimes;
    const QString referenceDir = root.filePath(u"reference"_s);
    if (reference && !QDir().mkpath(referenceDir))
        throw BenchError(u"cannot create the directories in %1"_s.arg(root.path()));
    // The bare system calls of a durable replace, on a file set up (untimed) as the updates find
    // theirs: two lines, or two lines and the padding.
    const auto timedBareReplace = [&](bool big) {
        const QString oldPath = referenceDir + u"/old.txt"_s;
        const QString newPath = referenceDir + u"/new.txt"_s;
        createFile(oldPath, "0\n0\n");
        if (big)
            appendDurably(oldPath, padding);
        if (cold)
            evictFromCache(oldPath);
        settle(root.path());
        const auto start = Clock::now();
        const int fd = ::open(QFile::encodeName(newPath).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            throw BenchError(u"cannot create %1"_s.arg(newPath));
        writeAll(fd, "1\n2\n", newPath);
        const int synced = ::fsync(fd);
        ::close(fd);
        const int renamed = ::rename(QFile::encodeName(newPath).constData(),
                                     QFile::encodeName(oldPath).constData());
        fsyncPath(referenceDir, O_RDONLY | O_DIRECTORY);
        const double elapsed = millisecondsBetween(start, Clock::now());
        if (synced != 0 || renamed != 0)
            throw BenchError(u"cannot replace %1"_s.arg(oldPath));
        return elapsed;
    };
    const auto timedUpdate = [] {
        const auto start = Clock::now();
        update(1, 2);
        return millisecondsBetween(start, Clock::now());
    };
    for (int round = 0; round < warmup + count; ++round) {
        const bool timed = round >= warmup;
        // ABBA: small first in even rounds, big first in odd ones.
        for (int step = 0; step < 2; ++step) {
            const bool big = (step == 1) == (round % 2 == 0);
            if (big) {
                const auto start = Clock::now();
                appendDurably(bigDir + u"/a.txt"_s, padding);
                padTimes.push_back(millisecondsBetween(start, Clock::now()));
            }
            if (cold)
                evictFromCache((big ? bigDir : smallDir) + u"/a.txt"_s);
            settle(root.path());
            QDir::setCurrent(big ? bigDir : smallDir);
            const double elapsed = timedUpdate();
            if (timed)
                (big ? bigTimes : smallTimes).push_back(elapsed);
        }
        if (reference && timed) {
            floorSmallTimes.push_back(timedBareReplace(false));
            floorBigTimes.push_back(timedBareReplace(true));
        }
    }
    QDir::setCurrent(startDir);

    // The totals: every update must have read the two numbers, the big file included.
    const double updates = warmup + count;
    bool totalsRight = true;
    for (const auto& [name, dir] :
         {std::pair{u"two lines"_s, smallDir}, std::pair{u"two lines + padding"_s, bigDir}}) {
        const Totals totals = readTotals(dir + u"/a.txt"_s);
        const bool right = totals.first == updates && totals.second == 2 * updates;
        totalsRight = totalsRight && right;
        print(u"totals check (%1): file says %2 after %3 updates of +1/+2, expected %4 / %5, "
              u"file now %6 bytes: %7"_s.arg(name, totals.text)
                  .arg(updates)
                  .arg(updates)
                  .arg(2 * updates)
                  .arg(totals.size)
                  .arg(right ? u"OK"_s : u"WRONG"_s));
    }

    const Stats small = statsOf(smallTimes);
    const Stats big = statsOf(bigTimes);
    const Stats pad = statsOf(padTimes);
    const double ratio = big.median / small.median;
    const double ratioP90 = big.p90 / small.p90;
    constexpr double target = 1.5;
    const bool pass = ratio <= target;
    const auto row = [](const QString& name, const Stats& stats) {
        print(u"%1 %2 %3 %4 %5"_s.arg(name, -40)
                  .arg(ms(stats.median), 8)
                  .arg(ms(stats.p90), 8)
                  .arg(ms(stats.min), 8)
                  .arg(ms(stats.max), 8));
    };
    print(u"%1   median      p90      min      max"_s.arg(u"ms per update"_s, -40));
    row(u"update, two lines"_s, small);
    row(u"update, two lines + %1 MiB"_s.arg(padMiB), big);
    const Stats floorSmall = statsOf(floorSmallTimes);
    const Stats floorBig = statsOf(floorBigTimes);
    const double floorRatio = floorBig.median / floorSmall.median;
    if (reference) {
        row(u"bare system calls, two lines"_s, floorSmall);
        row(u"bare system calls, two lines + %1 MiB"_s.arg(padMiB), floorBig);
        print(u"the scoreboard code on top of the bare calls (difference of medians): two lines "
              u"%1 ms, padded %2 ms; the bare calls alone give a ratio of %3"_s.arg(
                  ms(small.median - floorSmall.median), ms(big.median - floorBig.median),
                  QString::number(floorRatio, 'f', 3)));
    }
    print(u"re-padding before each big update (untimed): median %1 ms"_s.arg(ms(pad.median)));
    print(u"ratio big/small: median %1 (target <= %2: %3), p90 %4"_s.arg(
        QString::number(ratio, 'f', 3), QString::number(target, 'f', 1),
        pass ? u"PASS"_s : u"FAIL"_s, QString::number(ratioP90, 'f', 3)));
    print(
        u"RESULT size fs=%1 n=%2 pad_mib=%3 small_median_ms=%4 small_p90_ms=%5 "
        u"big_median_ms=%6 big_p90_ms=%7 ratio=%8 ratio_p90=%9 totals=%10 verdict=%11 cache=%12 "
        u"floor_small_median_ms=%13 floor_big_median_ms=%14 floor_ratio=%15"_s.arg(filesystem.type)
            .arg(count)
            .arg(padMiB)
            .arg(ms(small.median), ms(small.p90), ms(big.median), ms(big.p90))
            .arg(QString::number(ratio, 'f', 3), QString::number(ratioP90, 'f', 3),
                 totalsRight ? u"OK"_s : u"WRONG"_s, pass ? u"PASS"_s : u"FAIL"_s)
            .arg(cold ? u"cold"_s : u"warm"_s)
            .arg(reference ? ms(floorSmall.median) : u"-"_s,
                 reference ? ms(floorBig.median) : u"-"_s,
                 reference ? QString::number(floorRatio, 'f', 3) : u"-"_s));
    return pass && totalsRight ? 0 : 1;
}

int workerMode(const QStringList& args) {
    if (args.size() != 5)
        throw BenchError(u"usage: worker M POINTS1 POINTS2"_s);
    const int count = positive(args[2], u"M"_s);
    const double points1 = args[3].toDouble();
    const double points2 = args[4].toDouble();
    std::puts("ready");
    std::fflush(stdout);
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        return 2;

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const auto before = Clock::now();
        update(points1, points2);
        times.push_back(millisecondsBetween(before, Clock::now()));
    }
    const double total = millisecondsBetween(start, Clock::now());
    const Stats stats = statsOf(times);
    std::printf("done %.3f %.3f %.3f %.3f\n", total, stats.median, stats.p90, stats.max);
    return 0;
}

int throughputMode(const QStringList& args) {
    const Options options = parseOptions(args, 2, {u"-p"_s, u"-m"_s});
    const int processes = positive(options.value(u"-p"_s, u"3"_s), u"P"_s);
    const int count = positive(options.value(u"-m"_s, u"200"_s), u"M"_s);

    QTemporaryDir root(temporaryBase(options.directory));
    if (!root.isValid())
        throw BenchError(u"cannot create a temporary directory: %1"_s.arg(root.errorString()));
    createFile(root.filePath(u"a.txt"_s), "0\n0\n");
    const Filesystem filesystem = filesystemOf(root.path());
    print(u"filesystem: %1, directory %2"_s.arg(describe(filesystem), root.path()));
    print(u"load average before the run: %1 (%2 processors)"_s.arg(loadAverage())
              .arg(QThread::idealThreadCount()));
    if (isMemoryBacked(filesystem))
        print(
            u"note: %1 keeps files in memory, so fsync costs nothing here"_s.arg(filesystem.type));
    print(u"%1 worker processes x %2 locked updates of +1/+2 on one a.txt"_s.arg(processes).arg(
        count));

    // Start every worker and wait until each says "ready": process start-up is not timed.
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < processes; ++i) {
        auto worker = std::make_unique<QProcess>();
        worker->setWorkingDirectory(root.path());
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
        if (worker->readLine().trimmed() != "ready")
            throw BenchError(u"a worker said something else than ready"_s);
    }

    settle(root.path());
    const auto start = Clock::now();
    for (auto& worker : workers)
        worker->write("go\n");
    for (auto& worker : workers)
        worker->waitForBytesWritten(10000);
    bool workersOk = true;
    for (auto& worker : workers) {
        if (!worker->waitForFinished(30 * 60 * 1000))
            throw BenchError(u"a worker did not finish within 30 minutes"_s);
    }
    const double total = millisecondsBetween(start, Clock::now());

    std::vector<double> workerMedians;
    double worstMax = 0;
    double worstP90 = 0;
    for (std::size_t i = 0; i < workers.size(); ++i) {
        QProcess& worker = *workers[i];
        const QByteArray output = worker.readAllStandardOutput().trimmed();
        const QList<QByteArray> fields = output.split(' ');
        const bool ok = worker.exitStatus() == QProcess::NormalExit && worker.exitCode() == 0 &&
                        fields.size() == 5 && fields[0] == "done";
        if (!ok) {
            workersOk = false;
            print(u"worker %1 failed: exit code %2, output \"%3\""_s.arg(i + 1)
                      .arg(worker.exitCode())
                      .arg(QString::fromUtf8(output)));
            continue;
        }
        workerMedians.push_back(fields[2].toDouble());
        worstP90 = std::max(worstP90, fields[3].toDouble());
        worstMax = std::max(worstMax, fields[4].toDouble());
        print(u"worker %1: %2 updates in %3 ms, per update median %4 ms, p90 %5 ms, max %6 ms"_s
                  .arg(i + 1)
                  .arg(count)
                  .arg(ms(fields[1].toDouble()), ms(fields[2].toDouble()), ms(fields[3].toDouble()),
                       ms(fields[4].toDouble())));
    }

    const double expected1 = double(processes) * count;
    const double expected2 = 2 * expected1;
    const Totals totals = readTotals(root.filePath(u"a.txt"_s));
    const double lost = expected1 - totals.first;
    const bool totalsRight = totals.first == expected1 && totals.second == expected2;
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
    const Stats medians = statsOf(workerMedians);
    print(u"RESULT throughput fs=%1 p=%2 m=%3 total_ms=%4 updates_per_s=%5 median_ms=%6 "
          u"worst_p90_ms=%7 worst_max_ms=%8 final=%9 lost=%10 verdict=%11"_s.arg(filesystem.type)
              .arg(processes)
              .arg(count)
              .arg(ms(total), QString::number(perSecond, 'f', 1), ms(medians.median), ms(worstP90),
                   ms(worstMax))
              .arg(QString(totals.text).remove(u' '))
              .arg(std::isnan(lost) ? u"?"_s : QString::number(lost))
              .arg(totalsRight && workersOk ? u"PASS"_s : u"FAIL"_s));
    return totalsRight && workersOk ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.size() > 1 ? args[1] : QString();
    try {
        if (mode == u"size"_s)
            return sizeMode(args);
        if (mode == u"throughput"_s)
            return throughputMode(args);
        if (mode == u"worker"_s)
            return workerMode(args);
    } catch (const kit::KitError& error) {
        std::fprintf(stderr, "bench_score_update: update failed: %s\n",
                     qPrintable(error.message()));
        return mode == u"worker"_s ? 1 : 2;
    } catch (const BenchError& error) {
        std::fprintf(stderr, "bench_score_update: %s\n", error.what());
        return 2;
    }
    std::fprintf(stderr,
                 "usage: bench_score_update size [-n N] [-w WARMUP] [--pad-mb MB] [--cold]\n"
                 "                          [--no-reference] [DIR]\n"
                 "       bench_score_update throughput [-p P] [-m M] [DIR]\n");
    return 2;
}
