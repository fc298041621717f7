// The hall's screen dying while the kit runs, as the programs live it. The real quizkit-hall
// killed: every program reaches the new one that one of them starts, without a key, the board on
// air again, one hall alone winning the race to start it; a hall of the test's own process
// showing what the programs ask of one that comes in place of one that died; Shift+F12 not
// undone by the others, and F12 after it opening the hall for all of them; and a hall that
// cannot be started again, gone from its folder or dying as soon as it is reached, told on the
// host's window and in F1, started again a few times only.
#include "hall/hall.h"
#include "hall_channel/local_socket.h"
#include "hall_runtime.h"
#include "host/hall_link.h"

#include <QSignalSpy>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using hall_test::hallComesUp;
using hall_test::hallProcess;
using hall_test::processRuns;
using hall_test::showOnAir;

namespace {

// The processes that run `program` with the one argument `path`: the halls started for it.
int hallsRunning(const QString& program, const QString& path) {
    const QByteArray started = QFile::encodeName(program) + '\0' + QFile::encodeName(path) + '\0';
    int count = 0;
    for (const QString& process : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile commandLine(u"/proc/%1/cmdline"_s.arg(process));
        count += commandLine.open(QIODevice::ReadOnly) && commandLine.readAll() == started;
    }
    return count;
}

// The starts that dying_hall noted beside the socket at `path`.
qsizetype startsNoted(const QString& path) {
    QFile starts(path + u".starts"_s);
    return starts.open(QIODevice::ReadOnly) ? starts.readAll().count('\n') : -1;
}

// The lines of the host's window that tell of the hall's screen.
const QString toldNotOnAir = u"Экран для зрителей перестал работать, и запустить его снова не "
                             u"удалось: F12 покажет доску в окне этой программы. Почему — в "
                             u"справке (F1)."_s;
const QString toldOnAir = u"Экран для зрителей перестал работать, и запустить его снова не "
                          u"удалось: доску теперь показывает окно этой программы. Почему — в "
                          u"справке (F1)."_s;

// Three programs of an evening, each having reached the hall's screen as it does at its start.
struct Evening {
    Evening(const QString& hall) {
        for (const QString& name : {u"finale"_s, u"triple"_s, u"round"_s}) {
            windows.push_back(showOnAir(name, hall));
            Show& window = *windows.back();
            window.host().setInformer(
                [name, this](const QString& text) { told << name + u": "_s + text; });
            window.audience().prepare();
        }
    }
    Show& finale() const { return *windows[0]; }
    Show& triple() const { return *windows[1]; }
    Show& round() const { return *windows[2]; }
    bool everyoneReached() const {
        return std::ranges::all_of(windows, [](const auto& window) {
            return !window ||
                   (window->audience().hallLink() && window->audience().hallLink()->isReached());
        });
    }
    // F12 in `window`, as the host presses it with its window active.
    static bool putOnAir(const Show& window) {
        if (!window.showActive())
            return false;
        window.pressF12();
        return true;
    }

    std::vector<std::unique_ptr<Show>> windows;
    QStringList told; // the lines the windows told the host, each after its program's name
};

// The three programs having reached the hall, round on air.
void putRoundOnAir(const Evening& evening) {
    QTRY_VERIFY_WITH_TIMEOUT(evening.everyoneReached(), hallComesUp);
    QVERIFY(Evening::putOnAir(evening.round()));
    QTRY_VERIFY(evening.round().audience().isOnAir());
}

} // namespace

class TestHallRevival : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void aKilledHallComesBackForEveryProgram();
    void aHallStillEndingCountsNoStart();
    void theHallInPlaceShowsWhatWasShown();
    void shiftF12IsNotUndone();
    void aHallGoneFromItsFolderIsTold();
    void aHallThatKeepsDyingIsLeftBe();

private:
    QString m_hall; // the hall's program built beside the tests
    hall_test::RuntimeFolder m_runtime;
    kit::ShowNames m_names;
};

void TestHallRevival::initTestCase() {
    m_hall = kit::hallProgramBeside();
    QVERIFY2(!m_hall.isEmpty(), "quizkit-hall is built beside the tests");
}

void TestHallRevival::init() {
    QVERIFY(m_runtime.make());
}

void TestHallRevival::cleanup() {
    m_runtime.remove();
}

// The fault of a rehearsal: finale, triple and round, round on air, the hall killed. Each of
// them starts a hall, one of those listens and the others end; every program reaches it without
// a key, round's board on air again, as often as the hall is killed within a minute (a program
// that reaches a killed hall still ending, as happens, counts no start); round closed, the hall
// goes on with the other two.
void TestHallRevival::aKilledHallComesBackForEveryProgram() {
    Evening evening(m_hall);
    putRoundOnAir(evening);
    if (QTest::currentTestFailed())
        return;
    const QString path = kit::hallSocketPath();
    // Killed as often as a program starts it again within a minute: back every time.
    for (int death = 1; death <= kit::HallLink::mostRevivals; ++death) {
        const qint64 killed = hallProcess(path);
        QVERIFY(processRuns(killed));
        ::kill(pid_t(killed), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(evening.round().audience().isOnAir() &&
                                     hallProcess(path) != killed && processRuns(hallProcess(path)),
                                 hallComesUp);
        QTRY_VERIFY_WITH_TIMEOUT(evening.everyoneReached(), hallComesUp);
        QTRY_COMPARE_WITH_TIMEOUT(hallsRunning(m_hall, path), 1, hallComesUp);
    }
    const qint64 last = hallProcess(path);

    // All three on the one hall: triple's F12 takes the air from round.
    QVERIFY(Evening::putOnAir(evening.triple()));
    QTRY_VERIFY(evening.triple().audience().isOnAir());
    QTRY_VERIFY(!evening.round().audience().isOnAir());
    evening.windows[2].reset(); // round closed
    QVERIFY(Evening::putOnAir(evening.finale()));
    QTRY_VERIFY(evening.finale().audience().isOnAir());
    QTRY_VERIFY(!evening.triple().audience().isOnAir());
    QVERIFY(evening.everyoneReached());
    QCOMPARE(hallProcess(path), last);
    QVERIFY(processRuns(last));
    QCOMPARE(evening.told, QStringList());
}

// A hall killed may hold its socket open a moment as it ends: a program reaches it there and
// loses it at once, as often as that happens, and none of it counts as a hall started again.
// Once nothing listens the program starts a hall, and its board is on air there.
void TestHallRevival::aHallStillEndingCountsNoStart() {
    kit::LocalListener ending;
    QString why;
    QVERIFY2(ending.listen(kit::hallSocketPath(), &why), qPrintable(why));
    constexpr int reachedEnding = 2 * kit::HallLink::mostRevivals;
    int reached = 0;
    connect(&ending, &kit::LocalListener::connected, this, [&ending, &reached](int socket) {
        ::close(socket);
        if (++reached == reachedEnding)
            ending.close();
    });
    const auto round = showOnAir(u"round"_s, m_hall);
    QStringList told;
    round->host().setInformer([&told](const QString& text) { told << text; });
    QVERIFY(Evening::putOnAir(*round));
    QTRY_VERIFY_WITH_TIMEOUT(round->audience().isOnAir(), hallComesUp);
    QCOMPARE(reached, reachedEnding);
    QVERIFY(processRuns(hallProcess(kit::hallSocketPath())));
    QCOMPARE(told, QStringList());
}

// The halls here are the test's own (nothing can be started: the hall's program is missing),
// the second listening as the first ends: with nothing on air, the programs that heard the
// screen was up put it up again with the title card; with round on air, round's board.
void TestHallRevival::theHallInPlaceShowsWhatWasShown() {
    const QString path = kit::hallSocketPath();
    auto hall = std::make_unique<hall::Hall>(m_names);
    QVERIFY(hall->listen(path));
    Evening evening(u"/nonexistent/quizkit-hall"_s);
    QTRY_VERIFY(evening.everyoneReached());
    QVERIFY(Evening::putOnAir(evening.round()));
    QTRY_COMPARE(hall->onAir(), u"round"_s);
    QVERIFY(Evening::putOnAir(evening.round()));
    QTRY_VERIFY(!evening.round().audience().isOnAir());
    QCOMPARE(hall->screen().content(), &hall->screen().titleCard());

    hall = std::make_unique<hall::Hall>(m_names); // the first one ends, another listens
    QVERIFY(hall->listen(path));
    QTRY_VERIFY(evening.everyoneReached());
    QTRY_VERIFY(hall->screen().isVisible());
    QCOMPARE(hall->screen().content(), &hall->screen().titleCard());
    QCOMPARE(hall->onAir(), QString());

    QVERIFY(Evening::putOnAir(evening.round()));
    QTRY_COMPARE(hall->onAir(), u"round"_s);
    hall = std::make_unique<hall::Hall>(m_names);
    QVERIFY(hall->listen(path));
    QTRY_COMPARE(hall->onAir(), u"round"_s);
    QVERIFY(hall->screen().isVisible());
    QTRY_VERIFY(evening.round().audience().isOnAir());
    QCOMPARE(evening.told, QStringList());
}

// Shift+F12 in triple: the hall ends, every program hears it closes on purpose and none starts
// it again. F12 in finale afterwards opens it as ever, and the other two join it by themselves.
void TestHallRevival::shiftF12IsNotUndone() {
    Evening evening(m_hall);
    putRoundOnAir(evening);
    if (QTest::currentTestFailed())
        return;
    const QString path = kit::hallSocketPath();
    const qint64 closed = hallProcess(path);
    std::vector<std::unique_ptr<QSignalSpy>> losses;
    for (const auto& window : evening.windows)
        losses.push_back(
            std::make_unique<QSignalSpy>(window->audience().hallLink(), &kit::HallLink::lost));

    QVERIFY(evening.triple().showActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ShiftModifier);
    QTRY_VERIFY(!processRuns(closed));
    for (const auto& lost : losses)
        QTRY_COMPARE(lost->size(), 1);
    for (const auto& window : evening.windows) {
        const kit::HallLink* link = window->audience().hallLink();
        QVERIFY(!link->isReached() && !link->isOnItsWay()); // none on its way to start a hall
    }
    QCOMPARE(hallProcess(path), 0);
    QVERIFY(!evening.round().audience().isOnAir());

    QVERIFY(Evening::putOnAir(evening.finale()));
    QTRY_VERIFY_WITH_TIMEOUT(evening.finale().audience().isOnAir(), hallComesUp);
    QTRY_VERIFY_WITH_TIMEOUT(evening.everyoneReached(), 3 * kit::HallLink::lookEvery.count());
    QVERIFY(!evening.round().audience().isOnAir());
    QVERIFY(Evening::putOnAir(evening.round()));
    QTRY_VERIFY(evening.round().audience().isOnAir());
    QTRY_VERIFY(!evening.finale().audience().isOnAir());
    QCOMPARE(evening.told, QStringList());
}

// The hall's program gone from its folder (an update under way, say) and the hall killed: the
// board on air goes to round's own hall window, the host's window says so, F1 says why.
void TestHallRevival::aHallGoneFromItsFolderIsTold() {
    QVERIFY(QDir(m_runtime.path()).mkpath(u"bin"_s));
    const QString copy = m_runtime.filePath(u"bin/quizkit-hall"_s);
    QVERIFY(QFile::copy(m_hall, copy));
    const auto round = showOnAir(u"round"_s, copy);
    QStringList told;
    round->host().setInformer([&told](const QString& text) { told << text; });
    QVERIFY(Evening::putOnAir(*round));
    QTRY_VERIFY_WITH_TIMEOUT(round->audience().isOnAir(), hallComesUp);

    QVERIFY(QFile::remove(copy));
    ::kill(pid_t(hallProcess(kit::hallSocketPath())), SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(round->audience().isOpen(), hallComesUp);
    QVERIFY(!round->audience().isOnAir());
    QTRY_COMPARE(told, QStringList{toldOnAir});
    const QString why = u"Экран для зрителей — окно этой программы: программу «%1» не удалось "
                        u"запустить."_s.arg(copy);
    QVERIFY2(round->opened.host->helpText().contains(why),
             qPrintable(round->opened.host->helpText()));
}

// A hall that dies as soon as it is reached: started at the window's start and again three
// times, then left be, the host told once; F12 tries once more, and the board goes to the
// window's own hall screen.
void TestHallRevival::aHallThatKeepsDyingIsLeftBe() {
    const auto round = showOnAir(u"round"_s, QStringLiteral(DYING_HALL));
    QStringList told;
    round->host().setInformer([&told](const QString& text) { told << text; });
    QVERIFY(round->showActive());
    round->audience().prepare();
    const kit::HallLink* link = round->audience().hallLink();
    QSignalSpy gaveUp(link, &kit::HallLink::gaveUp);
    QTRY_COMPARE_WITH_TIMEOUT(gaveUp.size(), 1, hallComesUp);
    QCOMPARE(startsNoted(kit::hallSocketPath()), qsizetype(1 + kit::HallLink::mostRevivals));
    QVERIFY(!link->isReached() && !link->isOnItsWay());
    QTRY_COMPARE(told, QStringList{toldNotOnAir});
    const QString why = u"Экран для зрителей — окно этой программы: экран для зрителей («%1») "
                        u"перестаёт работать сразу после запуска: 4 раза за минуту."_s.arg(
                            QStringLiteral(DYING_HALL));
    QVERIFY2(round->opened.host->helpText().contains(why),
             qPrintable(round->opened.host->helpText()));

    round->pressF12();
    QTRY_VERIFY_WITH_TIMEOUT(round->audience().isOpen(), hallComesUp);
    QCOMPARE(gaveUp.size(), 2);
    QCOMPARE(startsNoted(kit::hallSocketPath()), qsizetype(2 + kit::HallLink::mostRevivals));
    QTRY_COMPARE(told, (QStringList{toldNotOnAir, toldOnAir}));
}

KIT_TEST_MAIN(TestHallRevival)
#include "tst_hall_revival.moc"
