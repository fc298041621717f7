// The running totals under the things that go wrong in real life: several scoreboards at once,
// programs killed at any moment, a full disk, a directory that cannot be written.

#include "scoreboard/scoreboard_forms.h"
#include "scoreboard_fixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

const totals::LockTiming quickTiming{.staleAfter = 300ms, .giveUpAfter = 5s};

// Starts the windowless scoreboard in `directory`.
std::unique_ptr<QProcess> startWriter(const QString& directory, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(directory);
    process->start(QStringLiteral(SCORE_WRITER), arguments);
    return process;
}

bool waitUntilLocked(QProcess& holder) {
    return holder.waitForReadyRead(10000) && holder.readLine().trimmed() == "locked";
}

// Both lines must be numbers, the second twice the first: every update added 1 and 2.
qint64 checkedTeam1Total(const QByteArray& content) {
    const QList<QByteArray> lines = content.split('\n');
    if (lines.size() != 3 || !lines[2].isEmpty())
        return -1;
    bool ok1 = false;
    bool ok2 = false;
    const qint64 first = lines[0].toLongLong(&ok1);
    const qint64 second = lines[1].toLongLong(&ok2);
    return ok1 && ok2 && second == 2 * first ? first : -1;
}

// A small file system of our own, where the test may mount one.
class SmallDisk {
public:
    explicit SmallDisk(const QString& where)
        : m_where(QFile::encodeName(where)) {
        m_mounted = ::mount("tmpfs", m_where.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(m_where.constData(), MNT_DETACH); // the test still works inside it
    }
    bool mounted() const { return m_mounted; }
    bool makeReadOnly() const {
        return ::mount("tmpfs", m_where.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") ==
               0;
    }

private:
    QByteArray m_where;
    bool m_mounted = false;
};

void fillUp(const QString& path) {
    QFile filler(path);
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
}

} // namespace

class TestScoreReliability : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void concurrentScoreboardsLoseNoPoints();
    void takingBackRacesAnotherWriterWithoutLosingItsPoints();
    void killedWriterNeverLeavesABadFile();
    void twoLinksToOneFileShareOneLock();
    void programKilledWhileTakingOverALockHoldsNothingUp();
    void liveLockIsNeverBrokenAndTheWindowKeepsPainting();
    void lockOfADeadProgramIsTakenOverAtOnce();
    void lockOfAProgramKilledWhileLockingIsTakenOverWhenOld();
    void fullDiskKeepsTheOldTotals();
    void failingLockWriteKeepsTheOldTotals();
    void readOnlyDirectoryKeepsTheOldTotals();
    void twoNewShowsAtOneMomentKeepBothGames();
    void newShowsRacingGamesAreOrderedAndWhole();
    void followedTotalsAreNeverTorn();
};

void TestScoreReliability::concurrentScoreboardsLoseNoPoints() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    constexpr int writers = 3;
    constexpr int updatesEach = 40;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < writers; ++i)
        processes.push_back(startWriter(directory.path(),
                                        {u"add"_s, u"1"_s, u"2"_s, QString::number(updatesEach)}));
    for (auto& process : processes) {
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    QCOMPARE(directory.content(), QByteArray("120\n240\n"));
}

// One program records a game of 100 and 200 and takes it back, again and again, while another
// adds 1 and 2: every game of the other stays, and so does every game of the first whose taking
// back was refused because the other had written since.
void TestScoreReliability::takingBackRacesAnotherWriterWithoutLosingItsPoints() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    // The pause between a game and its taking back is longer than a waiting writer's retry
    // interval, so the other program often gets in between; often it does not.
    constexpr int games = 15;
    constexpr int additions = 400; // goes on for longer than the games
    auto takingBack =
        startWriter(directory.path(), {u"take-back"_s, QString::number(games), u"30"_s});
    auto adding =
        startWriter(directory.path(), {u"add"_s, u"1"_s, u"2"_s, QString::number(additions)});
    for (QProcess* process : {takingBack.get(), adding.get()}) {
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    bool ok = false;
    const int stayed = takingBack->readAllStandardOutput().trimmed().toInt(&ok);
    QVERIFY(ok);
    qInfo("games that stayed because the other program wrote in between: %d of %d", stayed, games);
    const QByteArray expected = QByteArray::number(additions + 100 * stayed) + '\n' +
                                QByteArray::number(2 * additions + 200 * stayed) + '\n';
    QCOMPARE(directory.content(), expected);
}

void TestScoreReliability::killedWriterNeverLeavesABadFile() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    qint64 previous = 0;
    for (int kill = 0; kill < 25; ++kill) {
        auto writer = startWriter(directory.path(), {u"add"_s, u"1"_s, u"2"_s, u"1000000"_s});
        // Killed while it is busy writing, at a random moment of its cycle.
        QVERIFY(QTest::qWaitFor([&] { return checkedTeam1Total(directory.content()) > previous; },
                                20000));
        QTest::qWait(QRandomGenerator::global()->bounded(0, 30));
        writer->kill();
        QVERIFY(writer->waitForFinished());
        const qint64 total = checkedTeam1Total(directory.content());
        QVERIFY2(total > previous, directory.content().constData());
        previous = total;
    }
    // The next scoreboard takes the dead writer's lock over and goes on counting.
    auto last = startWriter(directory.path(), {u"add"_s, u"1"_s, u"2"_s, u"1"_s});
    QVERIFY(last->waitForFinished(20000));
    QCOMPARE(last->exitCode(), 0);
    QCOMPARE(checkedTeam1Total(directory.content()), previous + 1);
    // Whatever a killed update left behind, the last one cleared: only the file itself is left.
    QCOMPARE(directory.entries(), QStringList{u"a.txt"_s});
}

// A program killed while it took over a dead program's lock leaves QLockFile's removal lock,
// empty: the next click still records at once, and nothing is left behind.
void TestScoreReliability::programKilledWhileTakingOverALockHoldsNothingUp() {
    WorkingDirectory directory;
    directory.write("1\n2\n");
    auto holder = startWriter(directory.path(), {u"hold"_s, u"60000"_s});
    QVERIFY(waitUntilLocked(*holder));
    holder->kill(); // its lock stays, with a dead owner
    QVERIFY(holder->waitForFinished());
    const QString removalLock = directory.file(u"a.txt.lock.rmlock"_s);
    QFile empty(removalLock);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-10);
    QVERIFY(empty.open(QIODevice::ReadWrite));
    QVERIFY(empty.setFileTime(longAgo, QFileDevice::FileModificationTime));
    empty.close();

    ScoreboardWindow board(scoreboard::tripleForm, quickTiming);
    board.record(u"1"_s, u"1"_s);
    QVERIFY2(board.reports.isEmpty(), qPrintable(board.reports.join(u'\n')));
    QCOMPARE(directory.content(), QByteArray("2\n3\n"));
    QCOMPARE(directory.entries(), QStringList{u"a.txt"_s});
}

// Two folders whose "a.txt" are links to one file share one lock: no update is lost.
void TestScoreReliability::twoLinksToOneFileShareOneLock() {
    WorkingDirectory shared;
    shared.write("0\n0\n");
    QTemporaryDir first;
    QTemporaryDir second;
    for (const QTemporaryDir* folder : {&first, &second})
        QVERIFY(QFile::link(shared.file(u"a.txt"_s), folder->filePath(u"a.txt"_s)));
    constexpr int updatesEach = 150;
    auto one = startWriter(first.path(), {u"add"_s, u"1"_s, u"2"_s, QString::number(updatesEach)});
    auto two = startWriter(second.path(), {u"add"_s, u"1"_s, u"2"_s, QString::number(updatesEach)});
    for (QProcess* process : {one.get(), two.get()}) {
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    QCOMPARE(shared.content(), QByteArray("300\n600\n"));
    for (const QTemporaryDir* folder : {&first, &second})
        QVERIFY(QFileInfo(folder->filePath(u"a.txt"_s)).isSymLink()); // the links stay
}

void TestScoreReliability::liveLockIsNeverBrokenAndTheWindowKeepsPainting() {
    WorkingDirectory directory;
    directory.write("1\n2\n");
    auto holder = startWriter(directory.path(), {u"hold"_s, u"3000"_s});
    QVERIFY(waitUntilLocked(*holder));
    // Older than the stale time, yet its owner lives: the lock must hold.
    ScoreboardWindow board(scoreboard::tripleForm, {.staleAfter = 100ms, .giveUpAfter = 800ms});
    int ticks = 0;
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, [&] { ++ticks; });
    painter.start(20);
    board.record(u"3"_s, u"5"_s);
    painter.stop();
    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports.first().contains(u"другая программа"_s),
             qPrintable(board.reports.first()));
    QCOMPARE(directory.content(), QByteArray("1\n2\n"));
    QVERIFY(board.read("Text3").isEmpty());
    QVERIFY2(ticks >= 5, qPrintable(u"%1 timer ticks while waiting"_s.arg(ticks)));

    QVERIFY(holder->waitForFinished(10000));
    board.record(u"3"_s, u"5"_s);
    QCOMPARE(directory.content(), QByteArray("4\n7\n"));
}

void TestScoreReliability::lockOfADeadProgramIsTakenOverAtOnce() {
    WorkingDirectory directory;
    directory.write("1\n2\n");
    auto holder = startWriter(directory.path(), {u"hold"_s, u"60000"_s});
    QVERIFY(waitUntilLocked(*holder));
    holder->kill();
    QVERIFY(holder->waitForFinished());
    QVERIFY(QFile::exists(directory.file(u"a.txt.lock"_s)));
    ScoreboardWindow board(scoreboard::tripleForm, {.staleAfter = 60s, .giveUpAfter = 5s});
    board.record(u"3"_s, u"5"_s);
    QVERIFY(board.reports.isEmpty());
    QCOMPARE(directory.content(), QByteArray("4\n7\n"));
}

void TestScoreReliability::lockOfAProgramKilledWhileLockingIsTakenOverWhenOld() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    // Killed at random moments of taking the lock: some die before they write their process
    // id into the lock file, and such a file can only be judged by its age.
    for (int kill = 0; kill < 10; ++kill) {
        auto holder = startWriter(directory.path(), {u"hold"_s, u"60000"_s});
        QVERIFY(holder->waitForStarted());
        QTest::qWait(QRandomGenerator::global()->bounded(0, 15));
        holder->kill();
        QVERIFY(holder->waitForFinished());
        if (kill % 2 == 0) { // and for certain: an empty lock file, as such a kill leaves it
            QFile empty(directory.file(u"a.txt.lock"_s));
            QVERIFY(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        ScoreboardWindow board(scoreboard::tripleForm, quickTiming);
        board.record(u"1"_s, u"2"_s);
        QVERIFY2(board.reports.isEmpty(), qPrintable(board.reports.value(0)));
    }
    QCOMPARE(directory.content(), QByteArray("10\n20\n"));
}

void TestScoreReliability::fullDiskKeepsTheOldTotals() {
    WorkingDirectory directory;
    SmallDisk disk(directory.path());
    if (!disk.mounted())
        QSKIP("no tmpfs can be mounted here; failingLockWriteKeepsTheOldTotals covers a failing "
              "write");
    directory.write("1\n2\n");
    // Room for the lock file and not one page more.
    QFile spare(directory.file(u"spare"_s));
    QVERIFY(spare.open(QIODevice::WriteOnly) && spare.write(QByteArray(4096, 's')) == 4096);
    spare.close();
    fillUp(directory.file(u"filler"_s));
    QVERIFY(spare.remove());
    ScoreboardWindow board(scoreboard::tripleForm);
    board.record(u"1000"_s, u"2000"_s);
    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports.first().contains(u"прежние итоги"_s), qPrintable(board.reports.first()));
    QCOMPARE(directory.content(), QByteArray("1\n2\n"));
    QVERIFY(board.read("Text3").isEmpty());
    QFile::remove(directory.file(u"filler"_s)); // room again: the click works again
    board.record(u"1000"_s, u"2000"_s);
    QCOMPARE(directory.content(), QByteArray("1001\n2002\n"));
}

void TestScoreReliability::failingLockWriteKeepsTheOldTotals() {
    WorkingDirectory directory;
    directory.write("1\n2\n");
    ScoreboardWindow board(scoreboard::tripleForm);
    // Files may grow to 3 bytes only: not even the lock can be written.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit tiny = previous;
    tiny.rlim_cur = 3;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    board.record(u"1000"_s, u"2000"_s);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports.first().contains(u"Итоги не изменились"_s),
             qPrintable(board.reports.first()));
    QCOMPARE(directory.content(), QByteArray("1\n2\n"));
    QCOMPARE(directory.entries(), QStringList{u"a.txt"_s});
    QVERIFY(board.read("Text3").isEmpty());
}

void TestScoreReliability::readOnlyDirectoryKeepsTheOldTotals() {
    WorkingDirectory directory;
    SmallDisk disk(directory.path());
    const bool root = ::geteuid() == 0;
    if (root && !disk.mounted())
        QSKIP("as root only a read-only mount shuts a directory, and none can be mounted here");
    directory.write("1\n2\n");
    if (root)
        QVERIFY(disk.makeReadOnly());
    else
        QVERIFY(QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::ExeOwner));
    ScoreboardWindow board(scoreboard::tripleForm);
    board.record(u"3"_s, u"5"_s);
    if (!root)
        QFile::setPermissions(directory.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports.first().contains(u"Не удаётся записать в папку"_s),
             qPrintable(board.reports.first()));
    QCOMPARE(directory.content(), QByteArray("1\n2\n"));
}

// Two scoreboards that found no file, answered «Да» at the same moment: one file with both games.
void TestScoreReliability::twoNewShowsAtOneMomentKeepBothGames() {
    for (int round = 0; round < 10; ++round) {
        WorkingDirectory directory;
        const QString go = directory.file(u"go"_s);
        auto first = startWriter(directory.path(), {u"yes-at"_s, go, u"3"_s, u"5"_s});
        auto second = startWriter(directory.path(), {u"yes-at"_s, go, u"10"_s, u"20"_s});
        for (QProcess* process : {first.get(), second.get()})
            QVERIFY(process->waitForReadyRead(10000) && process->readLine().trimmed() == "ready");
        QVERIFY(QFile(go).open(QIODevice::WriteOnly)); // both answer «Да» now
        for (QProcess* process : {first.get(), second.get()}) {
            QVERIFY(process->waitForFinished(30000));
            QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        }
        QCOMPARE(directory.content(), QByteArray("13\n25\n"));
        QCOMPARE(directory.entries(), (QStringList{u"a.txt"_s, u"go"_s}));
    }
}

// Ctrl+N in one scoreboard while another records games: each new show and each game happens
// whole, one after the other. The games add 1 and 2, so every file holds n and 2n; each game
// adds to the totals just before it: those of the game before, or the 0 and 0 of a new show.
void TestScoreReliability::newShowsRacingGamesAreOrderedAndWhole() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    constexpr int games = 2000;
    constexpr int shows = 25;
    auto playing = startWriter(directory.path(), {u"games"_s, QString::number(games)});
    auto resetting =
        startWriter(directory.path(), {u"new-shows"_s, QString::number(shows), u"20"_s});
    for (QProcess* process : {playing.get(), resetting.get()}) {
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    const QList<QByteArray> totals = playing->readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(totals.size(), games);
    int previous = 0;
    int resetsSeen = 0;
    for (const QByteArray& line : totals) {
        const int total = line.toInt();
        QVERIFY2(total == previous + 1 || total == 1, line.constData());
        resetsSeen += total == 1 && previous != 0 ? 1 : 0;
        previous = total;
    }
    QVERIFY(resetsSeen <= shows);
    const qint64 last = checkedTeam1Total(directory.content());
    QVERIFY2(last == previous || last == 0, directory.content().constData());
    qInfo("new shows that fell between two games: %d of %d", resetsSeen, shows);
}

// A scoreboard that shows totals follows them while another program records games of 1 and 2
// as fast as it can: looking at the file every millisecond, it shows a pair n and 2n at every
// turn of its event loop, never less than before. The other program goes on until the
// scoreboard has shown several of its totals (a look finds the file free only between two
// games, so how many games that takes is the machine's business), and at the end the
// scoreboard shows its last totals.
void TestScoreReliability::followedTotalsAreNeverTorn() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    ScoreboardWindow board(scoreboard::tripleForm);
    board.record(u"0"_s, u"0"_s);
    QStringList torn;
    qint64 shownBefore = 0;
    int changes = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        board.scoreboard->follower().look(); // far more often than its own timer, to race
        const qint64 total1 = board.read("Text3").toLongLong();
        if (board.read("Text4").toLongLong() != 2 * total1 || total1 < shownBefore)
            torn << board.read("Text3") + u" "_s + board.read("Text4");
        changes += total1 != shownBefore ? 1 : 0;
        shownBefore = total1;
    });
    watch.start(1);
    const QString stop = directory.file(u"stop"_s);
    auto writer = startWriter(directory.path(), {u"add-until"_s, stop, u"1"_s, u"2"_s});
    const auto writing = [&] { return writer->state() != QProcess::NotRunning; };
    // Followed on the way, not only at the end: three totals shown while the writer writes.
    QVERIFY(QTest::qWaitFor([&] { return changes >= 3 || !writing(); }, 120000));
    QVERIFY2(writing(), writer->readAllStandardError().constData());
    QVERIFY(QFile(stop).open(QIODevice::WriteOnly));
    QVERIFY(QTest::qWaitFor([&] { return !writing(); }, 120000));
    QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
    bool ok = false;
    const int games = writer->readAllStandardOutput().trimmed().toInt(&ok);
    QVERIFY(ok);
    QTRY_COMPARE_WITH_TIMEOUT(board.read("Text3"), QString::number(games), 20000);
    QCOMPARE(board.read("Text4"), QString::number(2 * games));
    QCOMPARE(torn, QStringList{});
    QCOMPARE(board.reports, QStringList{});
    qInfo("the totals shown changed %d times during %d games", changes, games);
}

KIT_TEST_MAIN(TestScoreReliability)
#include "tst_score_reliability.moc"
