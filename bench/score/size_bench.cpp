/*
 * Runs the size mode. It creates a temporary directory with a small folder and a big folder, each
 * holding an a.txt of two lines, then alternates updates of the two files over the warm-up and
 * timed rounds. When the reference is on, each timed round also times a bare durable replace as a
 * floor. At the end it checks the totals in both files, reduces the samples to Stats and ratios,
 * and prints a table and a RESULT line. SizeRun carries the settings, folders, padding and samples
 * that every step shares.
 */
#include "size_bench.h"

#include "bench_support.h"
#include "filesystem_info.h"
#include "score_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace scorebench {

namespace {

// count is N and warmup is WARMUP, both in updates per file; padMiB is the padding in MiB.
struct SizeSettings {
    int count = 0;
    int warmup = 0;
    int padMiB = 0;
    bool cold = false;
    bool reference = true;
    QString directory;
};

// The folders of a run, in its temporary directory: the two-line file's, the padded file's and
// the bare system calls'.
struct Folders {
    QString root;
    QString small;
    QString big;
    QString reference;
};

// pad holds the untimed re-padding times of every big update, warm-up included. floorSmall and
// floorBig are filled only in timed rounds with the reference on.
struct Samples {
    std::vector<double> small;
    std::vector<double> big;
    std::vector<double> pad;
    std::vector<double> floorSmall;
    std::vector<double> floorBig;
};

struct SizeRun {
    SizeSettings settings;
    Folders folders;
    QByteArray padding;
    Samples samples;
};

SizeSettings readSettings(const QStringList& args) {
    // Arguments start at index 2, after the program and the mode name.
    const Options options = parseOptions(args, 2, {u"-n"_s, u"-w"_s, u"--pad-mb"_s},
                                         {u"--cold"_s, u"--no-reference"_s});
    SizeSettings settings;
    settings.count = positive(options.value(u"-n"_s, u"200"_s), u"N"_s);
    const QString warmupText = options.value(u"-w"_s, u"5"_s);
    // positive() rejects 0, so only the exact text "0" turns the warm-up off; the default is 5.
    settings.warmup = warmupText == u"0"_s ? 0 : positive(warmupText, u"WARMUP"_s);
    settings.padMiB = positive(options.value(u"--pad-mb"_s, u"100"_s), u"MB"_s);
    settings.cold = options.has(u"--cold"_s);
    settings.reference = !options.has(u"--no-reference"_s);
    settings.directory = options.directory;
    return settings;
}

// The folders of the two files, each with its "a.txt" of two lines.
Folders makeFolders(const QTemporaryDir& root) {
    // The reference folder is only named here; sizeMode creates it when the reference is on.
    const Folders folders{root.path(), root.filePath(u"small"_s), root.filePath(u"big"_s),
                          root.filePath(u"reference"_s)};
    if (!QDir().mkpath(folders.small) || !QDir().mkpath(folders.big))
        throw BenchError(u"cannot create the directories in %1"_s.arg(root.path()));
    // Both files start at 0 and 0, so after k updates of +1/+2 they must read k and 2k.
    createFile(folders.small + u"/a.txt"_s, "0\n0\n");
    createFile(folders.big + u"/a.txt"_s, "0\n0\n");
    return folders;
}

void describeRun(const SizeRun& run, const Filesystem& filesystem) {
    const SizeSettings& settings = run.settings;
    printWhere(filesystem, run.folders.root);
    if (isMemoryBacked(filesystem))
        print(u"note: %1 keeps files in memory, so fsync costs nothing here; run again with a "
              u"disk-backed DIR for the figures that matter"_s.arg(filesystem.type));
    print(u"updates: %1 timed per file after %2 untimed warm-up; padding %3 bytes (%4 MiB) in "
          u"%5 lines, appended and fsynced again before every update of the big file"_s
              .arg(settings.count)
              .arg(settings.warmup)
              .arg(run.padding.size())
              .arg(settings.padMiB)
              .arg(run.padding.size() / 64));
    print(settings.cold
              ? u"page cache: cold (both files dropped from the page cache before every update)"_s
              : u"page cache: warm (the padding stays cached as it was just written)"_s);
}

// The bare system calls of a durable replace of old.txt in `dir`: write and fsync a new
// two-line file, rename it over the old one, fsync the directory.
double timedBareReplace(const QString& dir) {
    const QString oldPath = dir + u"/old.txt"_s;
    const QString newPath = dir + u"/new.txt"_s;
    // The clock covers all four steps. The results of fsync and rename are checked only after it
    // stops, and fsyncPath throws on its own.
    const auto start = Clock::now();
    const int fd = ::open(QFile::encodeName(newPath).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw BenchError(u"cannot create %1"_s.arg(newPath));
    writeAll(fd, "1\n2\n", newPath);
    const int synced = ::fsync(fd);
    ::close(fd);
    const int renamed =
        ::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(oldPath).constData());
    fsyncPath(dir, O_RDONLY | O_DIRECTORY);
    const double elapsed = millisecondsBetween(start, Clock::now());
    if (synced != 0 || renamed != 0)
        throw BenchError(u"cannot replace %1"_s.arg(oldPath));
    return elapsed;
}

// The bare replace, on a file set up (untimed) as the updates find theirs: two lines, or two
// lines and the padding.
double timedReference(const SizeRun& run, bool big) {
    const QString oldPath = run.folders.reference + u"/old.txt"_s;
    // The previous replace left a two-line old.txt, so the file is rebuilt, and padded for the big
    // case, before each measurement.
    createFile(oldPath, "0\n0\n");
    if (big)
        appendDurably(oldPath, run.padding);
    if (run.settings.cold)
        evictFromCache(oldPath);
    settle(run.folders.root);
    return timedBareReplace(run.folders.reference);
}

double timedUpdate() {
    const auto start = Clock::now();
    // update() acts on "a.txt" in the working directory, so callers must set that directory first.
    update(1, 2);
    return millisecondsBetween(start, Clock::now());
}

// One update of the small or the big file, the big one padded again first (untimed); its time
// is kept when `timed`.
void updateOnce(SizeRun& run, bool big, bool timed) {
    if (big) {
        const auto start = Clock::now();
        appendDurably(run.folders.big + u"/a.txt"_s, run.padding);
        run.samples.pad.push_back(millisecondsBetween(start, Clock::now()));
    }
    const QString& dir = big ? run.folders.big : run.folders.small;
    if (run.settings.cold)
        evictFromCache(dir + u"/a.txt"_s);
    settle(run.folders.root);
    // The working directory selects the file that update() touches; runRounds restores the
    // starting directory afterwards.
    QDir::setCurrent(dir);
    const double elapsed = timedUpdate();
    if (timed)
        (big ? run.samples.big : run.samples.small).push_back(elapsed);
}

void runRounds(SizeRun& run) {
    const QString startDir = QDir::currentPath();
    const SizeSettings& settings = run.settings;
    for (int round = 0; round < settings.warmup + settings.count; ++round) {
        const bool timed = round >= settings.warmup;
        // ABBA: small first in even rounds, big first in odd ones.
        for (int step = 0; step < 2; ++step)
            updateOnce(run, (step == 1) == (round % 2 == 0), timed);
        if (settings.reference && timed) {
            run.samples.floorSmall.push_back(timedReference(run, false));
            run.samples.floorBig.push_back(timedReference(run, true));
        }
    }
    QDir::setCurrent(startDir);
}

// Whether the file says what `updates` updates of +1/+2 give; prints the check.
bool checkTotals(const QString& name, const QString& dir, double updates) {
    const Totals totals = readTotals(dir + u"/a.txt"_s);
    // The values are small whole numbers, which doubles hold exactly. With 5 warm-up and 200 timed
    // updates the expected figures are 205 and 410.
    const bool right = totals.first == updates && totals.second == 2 * updates;
    print(u"totals check (%1): file says %2 after %3 updates of +1/+2, expected %4 / %5, "
          u"file now %6 bytes: %7"_s.arg(name, totals.text)
              .arg(updates)
              .arg(updates)
              .arg(2 * updates)
              .arg(totals.size)
              .arg(right ? u"OK"_s : u"WRONG"_s));
    return right;
}

// The totals: every update must have read the two numbers, the big file included.
bool totalsRight(const SizeRun& run) {
    // Warm-up updates change the files too, so they count toward the expected totals.
    const double updates = run.settings.warmup + run.settings.count;
    bool right = true;
    for (const auto& [name, dir] : {std::pair{u"two lines"_s, run.folders.small},
                                    std::pair{u"two lines + padding"_s, run.folders.big}}) {
        // Keeping the result in fileRight runs and prints both checks even when the first one
        // fails.
        const bool fileRight = checkTotals(name, dir, updates);
        right = right && fileRight;
    }
    return right;
}

constexpr double target = 1.5;

// What the samples of a run give.
struct Figures {
    Stats small;
    Stats big;
    Stats pad;
    Stats floorSmall;
    Stats floorBig;
    double ratio = 0;
    double ratioP90 = 0;
    double floorRatio = 0;
    bool pass = false;
};

Figures figuresOf(const Samples& samples) {
    Figures f;
    f.small = statsOf(samples.small);
    f.big = statsOf(samples.big);
    f.pad = statsOf(samples.pad);
    // For example, a big median of 3.0 ms over a small median of 2.5 ms gives 1.2, which passes.
    // Only the median ratio decides the pass; the p90 ratio is just reported.
    f.ratio = f.big.median / f.small.median;
    f.ratioP90 = f.big.p90 / f.small.p90;
    f.pass = f.ratio <= target;
    // Without the reference these samples stay empty, and their figures are printed only when the
    // reference is on.
    f.floorSmall = statsOf(samples.floorSmall);
    f.floorBig = statsOf(samples.floorBig);
    f.floorRatio = f.floorBig.median / f.floorSmall.median;
    return f;
}

void printRow(const QString& name, const Stats& stats) {
    // Width -40 left-aligns the name in 40 columns; each time is right-aligned in 8.
    print(u"%1 %2 %3 %4 %5"_s.arg(name, -40)
              .arg(ms(stats.median), 8)
              .arg(ms(stats.p90), 8)
              .arg(ms(stats.min), 8)
              .arg(ms(stats.max), 8));
}

void printTable(const SizeRun& run, const Figures& f) {
    const int padMiB = run.settings.padMiB;
    print(u"%1   median      p90      min      max"_s.arg(u"ms per update"_s, -40));
    printRow(u"update, two lines"_s, f.small);
    printRow(u"update, two lines + %1 MiB"_s.arg(padMiB), f.big);
    if (run.settings.reference) {
        printRow(u"bare system calls, two lines"_s, f.floorSmall);
        printRow(u"bare system calls, two lines + %1 MiB"_s.arg(padMiB), f.floorBig);
        print(u"the scoreboard code on top of the bare calls (difference of medians): two lines "
              u"%1 ms, padded %2 ms; the bare calls alone give a ratio of %3"_s.arg(
                  ms(f.small.median - f.floorSmall.median), ms(f.big.median - f.floorBig.median),
                  QString::number(f.floorRatio, 'f', 3)));
    }
    print(u"re-padding before each big update (untimed): median %1 ms"_s.arg(ms(f.pad.median)));
    print(u"ratio big/small: median %1 (target <= %2: %3), p90 %4"_s.arg(
        QString::number(f.ratio, 'f', 3), QString::number(target, 'f', 1),
        f.pass ? u"PASS"_s : u"FAIL"_s, QString::number(f.ratioP90, 'f', 3)));
}

void printResult(const SizeRun& run, const Filesystem& filesystem, const Figures& f, bool totals) {
    const bool reference = run.settings.reference;
    // Each chained arg fills the lowest-numbered markers that remain, so the calls must stay in %1
    // to %15 order. The floor fields print "-" without the reference.
    print(
        u"RESULT size fs=%1 n=%2 pad_mib=%3 small_median_ms=%4 small_p90_ms=%5 "
        u"big_median_ms=%6 big_p90_ms=%7 ratio=%8 ratio_p90=%9 totals=%10 verdict=%11 cache=%12 "
        u"floor_small_median_ms=%13 floor_big_median_ms=%14 floor_ratio=%15"_s.arg(filesystem.type)
            .arg(run.settings.count)
            .arg(run.settings.padMiB)
            .arg(ms(f.small.median), ms(f.small.p90), ms(f.big.median), ms(f.big.p90))
            .arg(QString::number(f.ratio, 'f', 3), QString::number(f.ratioP90, 'f', 3),
                 totals ? u"OK"_s : u"WRONG"_s, f.pass ? u"PASS"_s : u"FAIL"_s)
            .arg(run.settings.cold ? u"cold"_s : u"warm"_s)
            .arg(reference ? ms(f.floorSmall.median) : u"-"_s,
                 reference ? ms(f.floorBig.median) : u"-"_s,
                 reference ? QString::number(f.floorRatio, 'f', 3) : u"-"_s));
}

} // namespace

int sizeMode(const QStringList& args) {
    SizeRun run;
    run.settings = readSettings(args);
    // QTemporaryDir removes the directory when sizeMode returns or an exception leaves it.
    QTemporaryDir root(temporaryBase(run.settings.directory));
    if (!root.isValid())
        throw BenchError(u"cannot create a temporary directory: %1"_s.arg(root.errorString()));
    run.folders = makeFolders(root);
    // The mount is looked up after the folders exist, because canonicalFilePath needs a path that
    // exists.
    const Filesystem filesystem = filesystemOf(root.path());
    // qint64 before the multiplications keeps large MB values from overflowing int.
    run.padding = makePadding(qint64{run.settings.padMiB} * 1024 * 1024);
    describeRun(run, filesystem);
    if (run.settings.reference && !QDir().mkpath(run.folders.reference))
        throw BenchError(u"cannot create the directories in %1"_s.arg(root.path()));

    runRounds(run);
    const bool totals = totalsRight(run);
    const Figures figures = figuresOf(run.samples);
    printTable(run, figures);
    printResult(run, filesystem, figures, totals);
    // 0 only when both the ratio target and the totals hold; any other outcome returns 1.
    return figures.pass && totals ? 0 : 1;
}

} // namespace scorebench
