// The final game's clock on the board's window, in both programs that play the board: F7, F8
// and Ctrl+N from the keyboard, the figure on the host's window and on the audience screen, the
// second player's time, and the times of the settings file. Time is a clock the test moves.

#include "board/board_controls.h"
#include "board_fixture.h"
#include "clock_figure.h"
#include "forms/hall_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono;

// Every slot runs once for each global row that initTestCase_data adds, and the board reads time
// only through the callback that openBoard hands it, so on-screen time moves only when pass moves
// m_now.
class TestBoardClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();
    void f7ShowsThePlayersTimeOnBothScreens();
    void theLastSecondsAreRedAndZeroStays();
    void f8AndANewPairPutItBack();
    void theSecondPlayersRowsCountTheSecondTime_data();
    void theSecondPlayersRowsCountTheSecondTime();
    void timesComeFromTheSettingsFile_data();
    void timesComeFromTheSettingsFile();

private:
    void openBoard();
    // Moves the test's clock on and lets the board's clock look at it.
    void pass(milliseconds time);
    void press(int key, Qt::KeyboardModifiers modifiers = {});

    // The test's clock starts one hour after the steady clock's epoch and only ever moves forward,
    // through pass.
    steady_clock::time_point m_now{hours(1)};
    // A fresh settings folder is made for each case and dropped after it, so a settings file
    // written by one case never reaches the next.
    std::optional<SettingsFolder> m_config;
    std::unique_ptr<BoardFixture> m_board;
};

void TestBoardClock::initTestCase_data() {
    addBoardRows();
}

void TestBoardClock::init() {
    // The folder is made before the board is opened, because the board takes its times at
    // construction; timesComeFromTheSettingsFile depends on this when it reopens the board after
    // writing a file.
    m_config.emplace();
    openBoard();
}

// The board of the running case, on the screen and active: its keys work.
void TestBoardClock::openBoard() {
    QFETCH_GLOBAL(const board::BoardData*, program);
    // The lambda captures this, so the board's clock reads the current m_now each time it asks.
    m_board = std::make_unique<BoardFixture>(*program, [this] { return m_now; });
    QVERIFY(m_board->showActive());
}

void TestBoardClock::cleanup() {
    // The board is destroyed before the settings folder it was opened on.
    m_board.reset();
    m_config.reset();
}

void TestBoardClock::pass(milliseconds time) {
    m_now += time;
    // Without this call the figures on both screens would still show the time from before the
    // move.
    m_board->board->clock().refresh();
}

void TestBoardClock::press(int key, Qt::KeyboardModifiers modifiers) {
    // Keys go to the focused widget because the focused row decides which player's time F7 counts;
    // the window is used only when nothing has focus.
    QWidget* focused = m_board->window->focusWidget();
    QTest::keyClick(focused ? focused : m_board->window, Qt::Key(key), modifiers);
}

void TestBoardClock::f7ShowsThePlayersTimeOnBothScreens() {
    m_board->host->audience().setOpen(true);
    const kit::FormView& hall = *m_board->host->audience().view();
    QCOMPARE(clockOf(*m_board->window), QString()); // at its full time, nothing
    QCOMPARE(clockOf(hall), QString());

    press(Qt::Key_F7);
    QCOMPARE(clockOf(*m_board->window), shownAs(20, figureBlue));
    QCOMPARE(clockOf(hall), shownAs(20, figureBlue));
    // 20 s minus 7.3 s leaves 12.7 s, shown as 13. After the pause and another 0.7 s of running,
    // exactly 12 s are left, shown as 12.
    pass(milliseconds(7300));
    press(Qt::Key_F7); // paused
    QCOMPARE(clockOf(hall), shownAs(13, figureBlue));
    pass(minutes(1));
    QCOMPARE(clockOf(hall), shownAs(13, figureBlue));
    press(Qt::Key_F7); // resumed
    pass(milliseconds(700));
    QCOMPARE(clockOf(*m_board->window), shownAs(12, figureBlue));
    QCOMPARE(clockOf(hall), shownAs(12, figureBlue));
    // A hall screen opened later shows it too.
    m_board->host->audience().setOpen(false);
    m_board->host->audience().setOpen(true);
    QCOMPARE(clockOf(*m_board->host->audience().view()), shownAs(12, figureBlue));
}

void TestBoardClock::theLastSecondsAreRedAndZeroStays() {
    QSignalSpy played(m_board->host->sound(), &kit::SoundPlayer::played);
    press(Qt::Key_F7);
    // 20 s minus 14.999 s leaves 5.001 s, shown as 6, so whole seconds round up. One more
    // millisecond leaves exactly 5 s, the first figure shown in red.
    pass(milliseconds(14999));
    QCOMPARE(clockOf(*m_board->window), shownAs(6, figureBlue));
    pass(milliseconds(1));
    QCOMPARE(clockOf(*m_board->window), shownAs(5, lastSecondsRed));
    QCOMPARE(played.size(), 0);
    pass(seconds(5));
    QCOMPARE(clockOf(*m_board->window), shownAs(0, lastSecondsRed));
    QCOMPARE(played.size(), 1); // «время», once
    QCOMPARE(played.front().front().value<kit::Cue>(), kit::Cue::Time);
    pass(minutes(2));
    // Once the countdown reaches zero, F7 does not start it again; only F8 brings back the full
    // time.
    press(Qt::Key_F7); // nothing left to count: it stays at zero
    QCOMPARE(clockOf(*m_board->window), shownAs(0, lastSecondsRed));
    QVERIFY(!m_board->board->clock().countdown().isRunning());
    QCOMPARE(played.size(), 1);
    press(Qt::Key_F8);
    press(Qt::Key_F7);
    // After F8, F7 runs the full 20 s again, so reaching zero plays the cue a second time.
    pass(seconds(20));
    QCOMPARE(played.size(), 2); // a new run down to zero sounds again
}

void TestBoardClock::f8AndANewPairPutItBack() {
    press(Qt::Key_F7);
    pass(seconds(3));
    press(Qt::Key_F8);
    QCOMPARE(clockOf(*m_board->window), QString());
    press(Qt::Key_F7);
    pass(seconds(3));
    // answer is the fixture's reply to the confirmation question; each Ctrl+N asks once, so two
    // presses record two questions. After F8 and 3 more seconds, 17 s are left.
    m_board->answer = false; // Ctrl+N answered «Нет»: the clock runs on
    press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(clockOf(*m_board->window), shownAs(17, figureBlue));
    m_board->answer = true;
    press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_board->questions.size(), 2);
    QCOMPARE(clockOf(*m_board->window), QString());
    QVERIFY(!m_board->board->clock().countdown().isRunning());
}

void TestBoardClock::theSecondPlayersRowsCountTheSecondTime_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("seconds");
    QTest::newRow("the first player's answer") << u"Text5"_s << 20;
    QTest::newRow("the first player's button") << u"Command3"_s << 20;
    QTest::newRow("the first player's total") << u"Command6"_s << 20;
    // Rows of the second player's column count 25 s by default; every control of the first
    // player's column counts 20 s.
    QTest::newRow("the second player's first answer") << u"Text13"_s << 25;
    QTest::newRow("the second player's last answer") << u"Text20"_s << 25;
    QTest::newRow("the second player's points") << u"Text17"_s << 25;
    QTest::newRow("the second player's button") << u"Command11"_s << 25;
}

void TestBoardClock::theSecondPlayersRowsCountTheSecondTime() {
    QFETCH(QString, focused);
    QFETCH(int, seconds);
    // Each data row's name must be the object name of a widget in the window.
    auto* where = m_board->window->findChild<QWidget*>(focused);
    where->setFocus();
    QTest::keyClick(where, Qt::Key_F7);
    QCOMPARE(clockOf(*m_board->window), shownAs(seconds, figureBlue));
}

void TestBoardClock::timesComeFromTheSettingsFile_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("told"); // in the help, besides the times
    QTest::newRow("no file") << QByteArray() << 20 << 25 << QString();
    // Each time is a whole number of seconds.
    QTest::newRow("both set") << "[countdown]\nfirst=30\nsecond=45\n"_ba << 30 << 45 << QString();
    // Blanks around a value and CRLF line endings are accepted, and 600 s is still allowed.
    QTest::newRow("blanks and CRLF, as an editor saves")
        << "[countdown]\r\nfirst = 15 \r\nsecond=600\r\n"_ba << 15 << 600 << QString();
    // A key that is left out keeps its default, while the other key still takes effect.
    QTest::newRow("one set") << "[countdown]\nsecond=40\n"_ba << 20 << 40 << QString();
    // A bad value is rejected on its own, and the help names the key, its value and the section.
    QTest::newRow("not a number") << "[countdown]\nfirst=abc\nsecond=35\n"_ba << 20 << 35
                                  << u"first=«abc» в разделе [countdown] не подходит"_s;
    QTest::newRow("a fraction") << "[countdown]\nfirst=12.5\n"_ba << 20 << 25
                                << u"first=«12.5» в разделе [countdown] не подходит"_s;
    QTest::newRow("zero") << "[countdown]\nsecond=0\n"_ba << 20 << 25
                          << u"second=«0» в разделе [countdown] не подходит"_s;
    // 601 s is past the limit. The help then states the default that is used instead of naming the
    // value.
    QTest::newRow("over ten minutes") << "[countdown]\nsecond=601\n"_ba << 20 << 25
                                      << u"Время второму игроку — 25 с, как по умолчанию"_s;
    QTest::newRow("a list") << "[countdown]\nfirst=10,20\n"_ba << 20 << 25 << u"first=«10,20»"_s;
    QTest::newRow("another section only") << "[sound]\nfirst=5\n"_ba << 20 << 25 << QString();
    // The explicit length keeps the embedded zero bytes, which would otherwise end the literal
    // early. Such a file gives both defaults and no complaint in the help.
    QTest::newRow("not text") << QByteArray("\x00\xff\xfe[countdown\x00first=3", 19) << 20 << 25
                              << QString();
}

void TestBoardClock::timesComeFromTheSettingsFile() {
    QFETCH(QByteArray, settings);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, told);
    // An empty settings row stands for no settings file at all.
    if (!settings.isEmpty())
        QVERIFY(m_config->writeSettings(settings));
    // This replaces the board that init opened, so the new board reads the file just written.
    openBoard();
    const board::Countdown::Times& times = m_board->board->clock().countdown().times();
    QCOMPARE(int(times.first.count()), first);
    QCOMPARE(int(times.second.count()), second);
    // F1 must show the help exactly once, with both times and the settings path in native
    // separators. A complaint must appear only when the row expects one.
    press(Qt::Key_F1);
    QCOMPARE(m_board->shownHelp.size(), 1);
    const QString help = m_board->shownHelp.front();
    QVERIFY2(help.contains(u"первому игроку %1 с, второму %2 с"_s.arg(first).arg(second)),
             qPrintable(help));
    QVERIFY2(help.contains(QDir::toNativeSeparators(m_config->path())), qPrintable(help));
    if (told.isEmpty())
        QVERIFY2(!help.contains(u"не подходит"_s), qPrintable(help));
    else
        QVERIFY2(help.contains(told), qPrintable(help));
}

QTEST_MAIN(TestBoardClock)
#include "tst_board_clock.moc"
