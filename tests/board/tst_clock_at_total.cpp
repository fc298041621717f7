// The final game's clock at a player's «Итог», on both boards and however «Итог» is pressed: the
// player's running time stops where it stands, on the host's window and on the hall's screen
// alike, and «время» never sounds for it; F8 puts it back and F7 resumes it as ever. «Итог» of
// a player whose time is not running leaves the clock as it is. Time is a clock the test moves.

#include "board_fixture.h"
#include "clock_figure.h"
#include "forms/hall_view.h"

#include <QSignalSpy>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono;

namespace {

// A player's rows: where the host's focus counts their time, their last answer (Enter in it
// passes the focus to «Итог») and their «Итог».
struct PlayerRows {
    const char* firstAnswer;
    const char* lastAnswer;
    const char* total;
};
const PlayerRows firstPlayer{"Text1", "Text9", "Command6"};
const PlayerRows secondPlayer{"Text13", "Text20", "Command13"};

const PlayerRows& rowsOf(int player) {
    return player == 2 ? secondPlayer : firstPlayer;
}

// How the host presses a player's «Итог».
enum class Press { Click, EnterFromTheLastRow, SpaceOnTheButton };

// Where the clock stands before «Итог».
enum class ClockBefore { FullTime, Running, Paused, AtZero };

} // namespace

Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(ClockBefore)

class TestClockAtTotal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();
    void aPlayersTotalStopsTheirRunningTime_data();
    void aPlayersTotalStopsTheirRunningTime();
    void aTotalLeavesAnyOtherClockAsItIs_data();
    void aTotalLeavesAnyOtherClockAsItIs();
    void aFailingTotalStopsTheTimeAllTheSame_data();
    void aFailingTotalStopsTheTimeAllTheSame();
    void f7ResumesTheTimeStoppedByTheTotal();
    void theWinningTotalStopsTheSecondsBesideTheGold();

private:
    // Moves the test's clock on a second at a time, as the board's clock looks at it each second.
    void pass(seconds time);
    void press(int key);
    void startTimeOf(int player);
    void setClock(int player, ClockBefore before);
    void pressTotal(int player, Press how);
    int timesPlayed(kit::Cue cue) const;
    const kit::HallView& hall() const { return *m_board->host->audience().view(); }
    bool running() const { return m_board->board->clock().countdown().isRunning(); }

    steady_clock::time_point m_now{hours(1)};
    std::optional<SettingsFolder> m_config;
    std::unique_ptr<BoardFixture> m_board;
    std::unique_ptr<QSignalSpy> m_played;
};

void TestClockAtTotal::initTestCase_data() {
    addBoardRows();
}

// The board of the running case on the test's clock, on the screen and active (its keys work),
// with the hall's screen open and the cues it plays heard.
void TestClockAtTotal::init() {
    QFETCH_GLOBAL(const board::BoardData*, program);
    m_config.emplace();
    m_board = std::make_unique<BoardFixture>(*program, [this] { return m_now; });
    m_played = std::make_unique<QSignalSpy>(m_board->host->sound(), &kit::SoundPlayer::played);
    m_board->host->audience().setOpen(true);
    QVERIFY(m_board->showActive());
}

void TestClockAtTotal::cleanup() {
    m_played.reset();
    m_board.reset();
    m_config.reset();
}

void TestClockAtTotal::pass(seconds time) {
    for (seconds passed{0}; passed < time; ++passed) {
        m_now += seconds(1);
        m_board->board->clock().refresh();
    }
}

void TestClockAtTotal::press(int key) {
    QWidget* focused = m_board->window->focusWidget();
    QTest::keyClick(focused ? focused : m_board->window, Qt::Key(key));
}

// F7 with the focus in the player's rows: the player's full time starts.
void TestClockAtTotal::startTimeOf(int player) {
    m_board->box(rowsOf(player).firstAnswer)->setFocus();
    press(Qt::Key_F7);
}

// The player's time is started and left as `before` says; 3 s of it go by before a pause.
void TestClockAtTotal::setClock(int player, ClockBefore before) {
    if (before == ClockBefore::FullTime)
        return;
    startTimeOf(player);
    pass(seconds(3));
    if (before == ClockBefore::Paused)
        press(Qt::Key_F7);
    if (before == ClockBefore::AtZero)
        pass(minutes(1));
}

void TestClockAtTotal::pressTotal(int player, Press how) {
    const PlayerRows& rows = rowsOf(player);
    switch (how) {
    case Press::Click:
        m_board->click(rows.total);
        return;
    case Press::EnterFromTheLastRow:
        m_board->type(rows.lastAnswer, u"нет такого"_s);
        press(Qt::Key_Return); // the row's click, and the focus on «Итог»
        QCOMPARE(m_board->window->focusWidget()->objectName(), QString::fromLatin1(rows.total));
        press(Qt::Key_Return);
        return;
    case Press::SpaceOnTheButton:
        kit_test::child<QPushButton>(*m_board->window, rows.total)->setFocus();
        press(Qt::Key_Space);
        return;
    }
}

int TestClockAtTotal::timesPlayed(kit::Cue cue) const {
    return int(std::ranges::count_if(*m_played, [cue](const QList<QVariant>& call) {
        return call.front().value<kit::Cue>() == cue;
    }));
}

void TestClockAtTotal::aPlayersTotalStopsTheirRunningTime_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<Press>("how");
    QTest::addColumn<int>("stoppedAt"); // the seconds shown from «Итог» on
    QTest::newRow("the first player's, clicked") << 1 << Press::Click << 17;
    QTest::newRow("the first player's, Enter from row 5") << 1 << Press::EnterFromTheLastRow << 17;
    QTest::newRow("the first player's, Space") << 1 << Press::SpaceOnTheButton << 17;
    QTest::newRow("the second player's, clicked") << 2 << Press::Click << 22;
    QTest::newRow("the second player's, Enter from row 10")
        << 2 << Press::EnterFromTheLastRow << 22;
    QTest::newRow("the second player's, Space") << 2 << Press::SpaceOnTheButton << 22;
}

void TestClockAtTotal::aPlayersTotalStopsTheirRunningTime() {
    QFETCH(int, player);
    QFETCH(Press, how);
    QFETCH(int, stoppedAt);
    setClock(player, ClockBefore::Running);
    pressTotal(player, how);
    if (QTest::currentTestFailed())
        return; // the presses did not reach «Итог»
    QVERIFY(!running());
    const QString stopped = shownAs(stoppedAt, figureBlue);
    QCOMPARE(clockOf(*m_board->window), stopped);
    QCOMPARE(clockOf(hall()), stopped);
    pass(minutes(10));
    QCOMPARE(timesPlayed(kit::Cue::Time), 0);
    QCOMPARE(clockOf(*m_board->window), stopped);
    QCOMPARE(clockOf(hall()), stopped);
    press(Qt::Key_F8); // back to the full time, stopped: nothing shown
    QCOMPARE(clockOf(*m_board->window), QString());
    QCOMPARE(clockOf(hall()), QString());
    QVERIFY(!running());
    QVERIFY(m_board->reports.isEmpty());
}

void TestClockAtTotal::aTotalLeavesAnyOtherClockAsItIs_data() {
    QTest::addColumn<int>("timeOf"); // whose time the clock counted
    QTest::addColumn<ClockBefore>("before");
    QTest::addColumn<int>("totalOf"); // whose «Итог» is clicked
    QTest::newRow("the first's, at the full time") << 1 << ClockBefore::FullTime << 1;
    QTest::newRow("the second's, at the full time") << 2 << ClockBefore::FullTime << 2;
    QTest::newRow("the first's, their time paused") << 1 << ClockBefore::Paused << 1;
    QTest::newRow("the second's, their time paused") << 2 << ClockBefore::Paused << 2;
    QTest::newRow("the first's, their time at zero") << 1 << ClockBefore::AtZero << 1;
    QTest::newRow("the second's, their time at zero") << 2 << ClockBefore::AtZero << 2;
    QTest::newRow("the first's, the second's time running") << 2 << ClockBefore::Running << 1;
    QTest::newRow("the second's, the first's time running") << 1 << ClockBefore::Running << 2;
    QTest::newRow("the second's, the first's time paused") << 1 << ClockBefore::Paused << 2;
}

// The clock as it would be without «Итог»: as it was, and on from there with the time.
void TestClockAtTotal::aTotalLeavesAnyOtherClockAsItIs() {
    QFETCH(int, timeOf);
    QFETCH(ClockBefore, before);
    QFETCH(int, totalOf);
    setClock(timeOf, before);
    const QString shown = clockOf(*m_board->window);
    const int timesOfZero = timesPlayed(kit::Cue::Time);
    pressTotal(totalOf, Press::Click);
    QCOMPARE(running(), before == ClockBefore::Running);
    QCOMPARE(clockOf(*m_board->window), shown);
    QCOMPARE(clockOf(hall()), shown);
    pass(minutes(1));
    const bool ranOn = before == ClockBefore::Running;
    QCOMPARE(clockOf(hall()), ranOn ? shownAs(0, lastSecondsRed) : shown);
    QCOMPARE(timesPlayed(kit::Cue::Time), timesOfZero + (ranOn ? 1 : 0));
}

void TestClockAtTotal::aFailingTotalStopsTheTimeAllTheSame_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<QString>("points"); // in the player's first points box
    QTest::newRow("the first player's, a word for points") << 1 << u"много"_s;
    QTest::newRow("the second player's, beyond 16 bits") << 2 << u"40000"_s;
}

// The player's answers are in even where their points cannot be totalled: the host is told
// why, and the time stops all the same.
void TestClockAtTotal::aFailingTotalStopsTheTimeAllTheSame() {
    QFETCH(int, player);
    QFETCH(QString, points);
    m_board->type(player == 2 ? "Text12" : "Text2", points);
    setClock(player, ClockBefore::Running);
    const QString shown = clockOf(*m_board->window);
    pressTotal(player, Press::Click);
    QCOMPARE(m_board->reports.size(), 1);
    QVERIFY(!running());
    pass(minutes(1));
    QCOMPARE(clockOf(hall()), shown);
    QCOMPARE(timesPlayed(kit::Cue::Time), 0);
}

// A host who pressed «Итог» too soon lets the player's time run on with F7, as after a pause.
void TestClockAtTotal::f7ResumesTheTimeStoppedByTheTotal() {
    setClock(1, ClockBefore::Running);
    m_board->click(firstPlayer.total);
    pass(minutes(1));
    startTimeOf(1);
    QVERIFY(running());
    pass(seconds(16));
    QCOMPARE(clockOf(hall()), shownAs(1, lastSecondsRed));
    QCOMPARE(timesPlayed(kit::Cue::Time), 0);
    pass(seconds(1));
    QCOMPARE(clockOf(hall()), shownAs(0, lastSecondsRed));
    QCOMPARE(timesPlayed(kit::Cue::Time), 1);
}

// The second player's total reaches the pair's goal with 8 s of their time left: «победа», and
// the hall's screen keeps those 8 s beside the gold total, with no «время» after.
void TestClockAtTotal::theWinningTotalStopsTheSecondsBesideTheGold() {
    m_board->type("Text2", u"150"_s);
    m_board->click(firstPlayer.total);
    startTimeOf(2);
    pass(seconds(17));
    m_board->type("Text12", u"50"_s);
    m_board->click(secondPlayer.total);
    pass(seconds(30));
    QCOMPARE(timesPlayed(kit::Cue::Win), 1);
    QCOMPARE(timesPlayed(kit::Cue::Time), 0);
    const kit::Glows gold{{u"Text23"_s, kit::Glow::Gold}};
    QVERIFY(hall().glows() == gold);
    QCOMPARE(clockOf(hall()), shownAs(8, figureBlue));
    QCOMPARE(clockOf(*m_board->window), shownAs(8, figureBlue));
}

QTEST_MAIN(TestClockAtTotal)
#include "tst_clock_at_total.moc"
