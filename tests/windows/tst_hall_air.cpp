// The programs' way to the hall's screen of the desktop: the real quizkit-hall, started by the
// first F12 of the evening and reached over its socket, the windows putting their boards on air
// and taking them off, the hall killed and back by itself, and the program's own screen where
// the hall cannot be had, with F1 saying why. (tst_hall_revival: the hall's deaths at length.)
#include "hall_channel/hall_connection.h"
#include "hall_runtime.h"
#include "host/hall_link.h"
#include "program_rows.h"

using namespace Qt::Literals::StringLiterals;
using hall_test::hallComesUp;
using hall_test::hallProcess;
using hall_test::processRuns;
using hall_test::showOnAir;

class TestHallAir : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void f12PutsTheBoardOnAirAndTakesItOff_data() { kit_programs::addProgramRows(); }
    void f12PutsTheBoardOnAirAndTakesItOff();
    void theLastF12TakesTheAir();
    void aHallReachedBeforeTheFirstF12();
    void aHallThatEndedIsStartedAgain_data() { kit_programs::addProgramRows(); }
    void aHallThatEndedIsStartedAgain();
    void withoutAHallTheWindowsOwnScreenOpens_data();
    void withoutAHallTheWindowsOwnScreenOpens();
    void everyWindowsHelpTellsTheShowsNames_data() { kit_programs::addProgramRows(); }
    void everyWindowsHelpTellsTheShowsNames();

private:
    QString m_hall; // the hall's program built beside the tests
    hall_test::RuntimeFolder m_runtime;
};

void TestHallAir::initTestCase() {
    m_hall = kit::hallProgramBeside();
    QVERIFY2(!m_hall.isEmpty(), "quizkit-hall is built beside the tests");
}

// Each test has a runtime folder of its own: a hall of its own, none left by another; and a
// settings folder of its own inside it.
void TestHallAir::init() {
    QVERIFY(m_runtime.make());
}

void TestHallAir::cleanup() {
    m_runtime.remove();
}

void TestHallAir::f12PutsTheBoardOnAirAndTakesItOff() {
    QFETCH(QString, program);
    const auto window = showOnAir(program, m_hall);
    QVERIFY(window->showActive());
    window->pressF12();
    QTRY_VERIFY_WITH_TIMEOUT(window->audience().isOnAir(), hallComesUp);
    QVERIFY(!window->audience().isOpen()); // no window of its own
    QVERIFY(processRuns(hallProcess(kit::hallSocketPath())));
    window->pressF12();
    QTRY_VERIFY(!window->audience().isOnAir());
    window->pressF12();
    QTRY_VERIFY(window->audience().isOnAir());
    QCOMPARE(window->reports, QStringList());
    QVERIFY(!window->opened.host->helpText().contains(u"окно этой программы"_s));

    // Shift+F12: the hall's evening is over, its process ends.
    const qint64 pid = hallProcess(kit::hallSocketPath());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ShiftModifier);
    QTRY_VERIFY(!processRuns(pid));
    QVERIFY(!window->audience().isOnAir());
}

void TestHallAir::theLastF12TakesTheAir() {
    const auto finale = showOnAir(u"finale"_s, m_hall);
    const auto triple = showOnAir(u"triple"_s, m_hall);
    QVERIFY(finale->showActive());
    finale->pressF12();
    QTRY_VERIFY_WITH_TIMEOUT(finale->audience().isOnAir(), hallComesUp);
    QVERIFY(triple->showActive());
    triple->pressF12();
    QTRY_VERIFY(triple->audience().isOnAir());
    QTRY_VERIFY(!finale->audience().isOnAir());
    QCOMPARE(hallProcess(kit::hallSocketPath()) > 0, true);
}

// A program's window reaches the hall a moment after it shows, with nothing on air: its first F12
// then uses that hall.
void TestHallAir::aHallReachedBeforeTheFirstF12() {
    const auto round = showOnAir(u"round"_s, m_hall);
    QVERIFY(round->showActive());
    round->audience().prepare();
    QTRY_VERIFY_WITH_TIMEOUT(processRuns(hallProcess(kit::hallSocketPath())), hallComesUp);
    const qint64 prepared = hallProcess(kit::hallSocketPath());
    QVERIFY(!round->audience().isOnAir() && !round->audience().isOpen());
    round->pressF12();
    QTRY_VERIFY(round->audience().isOnAir());
    QCOMPARE(hallProcess(kit::hallSocketPath()), prepared);
}

// A hall killed: the program on air, whichever it is, hears it, starts a new one and puts its
// board on air again, without a key; F12 then takes it off as ever.
void TestHallAir::aHallThatEndedIsStartedAgain() {
    QFETCH(QString, program);
    const auto window = showOnAir(program, m_hall);
    QVERIFY(window->showActive());
    window->pressF12();
    QTRY_VERIFY_WITH_TIMEOUT(window->audience().isOnAir(), hallComesUp);
    const qint64 first = hallProcess(kit::hallSocketPath());
    QVERIFY(processRuns(first));
    ::kill(pid_t(first), SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(hallProcess(kit::hallSocketPath()) != first, hallComesUp);
    QTRY_VERIFY_WITH_TIMEOUT(window->audience().isOnAir(), hallComesUp);
    const qint64 second = hallProcess(kit::hallSocketPath());
    QVERIFY(processRuns(second));
    window->pressF12();
    QTRY_VERIFY(!window->audience().isOnAir());
    QCOMPARE(hallProcess(kit::hallSocketPath()), second);
}

void TestHallAir::withoutAHallTheWindowsOwnScreenOpens_data() {
    QTest::addColumn<QString>("hall");
    QTest::addColumn<QString>("why");
    QTest::newRow("none beside the program")
        << QString() << u"программы экрана для зрителей quizkit-hall нет рядом с этой"_s;
    QTest::newRow("one that cannot be started")
        << u"/nonexistent/quizkit-hall"_s
        << u"программу «/nonexistent/quizkit-hall» не удалось запустить"_s;
    QTest::newRow("one that never listens")
        << u"/bin/true"_s << u"экран для зрителей («/bin/true») не ответил за 3 с"_s;
}

void TestHallAir::withoutAHallTheWindowsOwnScreenOpens() {
    QFETCH(QString, hall);
    QFETCH(QString, why);
    const auto triple = showOnAir(u"triple"_s, hall);
    QVERIFY(triple->showActive());
    // Reached for before any F12, in vain: nothing opens until F12 asks for it.
    triple->audience().prepare();
    QTRY_VERIFY_WITH_TIMEOUT(triple->opened.host->helpText().contains(why),
                             2 * kit::HallLink::patience.count());
    QVERIFY(!triple->audience().isOpen());
    triple->pressF12();
    QTRY_VERIFY_WITH_TIMEOUT(triple->audience().isOpen(), 2 * kit::HallLink::patience.count());
    QVERIFY(!triple->audience().isOnAir());
    QVERIFY2(triple->opened.host->helpText().contains(
                 u"Экран для зрителей — окно этой программы: "_s + why),
             qPrintable(triple->opened.host->helpText()));
    // The offscreen platform activates a window shown after the key's event, whatever it asks
    // for (an X window manager does not: audience_two_monitors_e2e); the host's window again.
    QVERIFY(triple->showActive());
    triple->pressF12();
    QVERIFY(!triple->audience().isOpen());
}

// F1 of every window names the show and the teams the hall sees, and says which value of
// quizkit.conf it could not use, and why.
void TestHallAir::everyWindowsHelpTellsTheShowsNames() {
    QFETCH(QString, program);
    QFile settings(m_runtime.filePath(u"config/quizkit/quizkit.conf"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[show]\nname=Брейн-ринг\nteam1=\nteam2=Лирики\n");
    settings.close();
    const auto window = showOnAir(program, {});
    const QString help = window->opened.host->helpText();
    QVERIFY2(help.contains(u"Для зрителей: игра «Брейн-ринг», команды «1 команда» и «Лирики»"_s),
             qPrintable(help));
    QVERIFY2(help.contains(u"Значение team1=«» в разделе [show] не подходит: оно пустое."_s),
             qPrintable(help));
}

KIT_TEST_MAIN(TestHallAir)
#include "tst_hall_air.moc"
