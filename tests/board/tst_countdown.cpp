// The final game's clock on a clock the test moves: what it shows after each key and each
// stretch of time, when it next changes, and that zero is told once.

#include "board/countdown.h"

#include <QStringList>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono;
using board::Countdown;

// The tests build a Countdown on a clock only the test moves, so each step of time is exact to the
// millisecond; with `{}` for its times the rows show 20 s for the first player and 25 s for the
// second.
class TestCountdown : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsAfterKeysAndTime_data();
    void showsAfterKeysAndTime();
    void zeroIsToldOnceAtTheDeadline();
    void zeroIsNeverToldAfterThePlayersTotal();
    void nextChangeIsWhenTheShownSecondsChange_data();
    void nextChangeIsWhenTheShownSecondsChange();
};

namespace {

// A clock that stands still until the test moves it.
struct TestClock {
    // An hour past the clock's epoch, so the test's time never starts at the epoch itself.
    steady_clock::time_point now{hours(1)};
    // The returned function reads `now` through `this`, so the TestClock must outlive the
    // Countdown it is given to; each test declares it first, and it is destroyed last.
    Countdown::Clock clock() {
        return [this] { return now; };
    }
};

// Runs a script of steps: "F7" (the first player), "F7/2" (the second player), "F8", "Итог"
// (the first player's), "Итог/2" (the second player's), or "+N" (N milliseconds go by).
void run(Countdown& countdown, TestClock& time, const QString& script) {
    // Blanks only separate steps, and SkipEmptyParts lets the empty script run no step at all.
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        // Any other word fails the test here rather than being passed over, so a mistyped step
        // cannot make a row pass.
        if (step == u"F7"_s)
            countdown.startOrPause(Countdown::Player::First);
        else if (step == u"F7/2"_s)
            countdown.startOrPause(Countdown::Player::Second);
        else if (step == u"F8"_s)
            countdown.reset();
        else if (step == u"Итог"_s)
            countdown.pauseFor(Countdown::Player::First);
        else if (step == u"Итог/2"_s)
            countdown.pauseFor(Countdown::Player::Second);
        else if (step.startsWith(u'+'))
            time.now += milliseconds(step.mid(1).toInt());
        else
            QFAIL(qPrintable(u"unknown step "_s + step));
    }
}

} // namespace

void TestCountdown::showsAfterKeysAndTime_data() {
    QTest::addColumn<QString>("script");
    // -1 stands for an empty shownSeconds(), through value_or below.
    QTest::addColumn<int>("shown"); // -1: nothing shown
    QTest::addColumn<bool>("running");
    QTest::newRow("stopped at its full time: nothing") << u""_s << -1 << false;
    QTest::newRow("started: the full time") << u"F7"_s << 20 << true;
    // The seconds are rounded up: 1 ms into 20 s leaves 19.999 s, shown as 20; only at a full 1000
    // ms does 19 appear.
    QTest::newRow("a moment in: rounded up") << u"F7 +1"_s << 20 << true;
    QTest::newRow("one second in") << u"F7 +1000"_s << 19 << true;
    QTest::newRow("the last half second") << u"F7 +19500"_s << 1 << true;
    // 20 s less 7.3 s leaves 12.7 s, shown as 13; the minute of pause in the next rows is not
    // counted.
    QTest::newRow("paused at 7.3 s") << u"F7 +7300 F7"_s << 13 << false;
    QTest::newRow("paused, a minute goes by") << u"F7 +7300 F7 +60000"_s << 13 << false;
    QTest::newRow("resumed, 0.7 s more") << u"F7 +7300 F7 +60000 F7 +700"_s << 12 << true;
    // 12.7 s less 12.699 s leaves 1 ms, still shown as 1.
    QTest::newRow("resumed, its time plus the pause")
        << u"F7 +7300 F7 +60000 F7 +12699"_s << 1 << true;
    QTest::newRow("at zero") << u"F7 +20000"_s << 0 << false;
    QTest::newRow("long past zero") << u"F7 +90000"_s << 0 << false;
    QTest::newRow("F7 at zero changes nothing") << u"F7 +20000 F7 +5000"_s << 0 << false;
    QTest::newRow("F8 while running: nothing") << u"F7 +3000 F8"_s << -1 << false;
    QTest::newRow("F8 at zero, then F7: the full time again")
        << u"F7 +25000 F8 F7 +1000"_s << 19 << true;
    QTest::newRow("the second player's time") << u"F7/2"_s << 25 << true;
    // The second F7 pauses the second player's run and the third resumes it, so 25 s less 1 s
    // shows 24.
    QTest::newRow("a player is chosen at the start only") << u"F7/2 +1000 F7 F7"_s << 24 << true;
    QTest::newRow("the first player's Итог pauses their time")
        << u"F7 +7300 Итог +60000"_s << 13 << false;
    QTest::newRow("the second player's Итог pauses their time")
        << u"F7/2 +2500 Итог/2 +60000"_s << 23 << false;
    QTest::newRow("the second player's Итог leaves the first's time running")
        << u"F7 +2500 Итог/2 +1000"_s << 17 << true;
    QTest::newRow("the first player's Итог leaves the second's time running")
        << u"F7/2 +2500 Итог +1000"_s << 22 << true;
    QTest::newRow("Итог counts the player of the start")
        << u"F7/2 +1000 F7 F7 Итог/2 +60000"_s << 24 << false;
    QTest::newRow("Итог at its full time: nothing") << u"Итог Итог/2 +5000"_s << -1 << false;
    QTest::newRow("Итог while paused: F7 resumes as ever")
        << u"F7 +1000 F7 Итог F7 +1000"_s << 18 << true;
    QTest::newRow("F7 after Итог resumes") << u"F7 +7300 Итог +60000 F7 +700"_s << 12 << true;
    QTest::newRow("F8 after Итог: nothing") << u"F7 +7300 Итог F8"_s << -1 << false;
    QTest::newRow("Итог at zero: still zero") << u"F7 +20000 Итог +5000"_s << 0 << false;
}

void TestCountdown::showsAfterKeysAndTime() {
    QFETCH(QString, script);
    QFETCH(int, shown);
    QFETCH(bool, running);
    TestClock time;
    // Each row starts from a fresh Countdown and clock, so the rows share no state.
    Countdown countdown({}, time.clock());
    run(countdown, time, script);
    (void)countdown.takeZeroReached(); // as the window does, looking at it after each change
    QCOMPARE(countdown.shownSeconds().value_or(-1), shown);
    QCOMPARE(countdown.isRunning(), running);
}

void TestCountdown::zeroIsToldOnceAtTheDeadline() {
    TestClock time;
    // 2 s for the first player and 3 s for the second keep the deadlines short.
    Countdown countdown({.first = seconds(2), .second = seconds(3)}, time.clock());
    // 500 ms, a pause of 10 s that is not counted, then 1499 ms: 1999 ms of the 2 s gone.
    run(countdown, time, u"F7 +500 F7 +10000 F7 +1499"_s);
    QVERIFY(!countdown.takeZeroReached()); // a millisecond before: 2 s plus the pause
    run(countdown, time, u"+1"_s);
    QVERIFY(countdown.takeZeroReached());
    // Time past zero does not report zero again.
    run(countdown, time, u"+5000"_s);
    QVERIFY(!countdown.takeZeroReached());
    // F7 at zero neither starts nor resumes, and returns false.
    QVERIFY(!countdown.startOrPause(Countdown::Player::First));
    QVERIFY(!countdown.takeZeroReached());
    run(countdown, time, u"F8 F7 +3000"_s); // a new run down to zero is told again
    QVERIFY(countdown.takeZeroReached());
}

void TestCountdown::zeroIsNeverToldAfterThePlayersTotal() {
    TestClock time;
    Countdown countdown({.first = seconds(2), .second = seconds(3)}, time.clock());
    // 2999 ms of the second player's 3 s: one millisecond left.
    run(countdown, time, u"F7/2 +2999"_s);
    // pauseFor returns true only when it stops a running time.
    QVERIFY(countdown.pauseFor(Countdown::Player::Second));
    QVERIFY(!countdown.nextChangeIn()); // no tick left to look for zero
    // An hour after the player's total still reports no zero.
    run(countdown, time, u"+3600000"_s);
    QVERIFY(!countdown.takeZeroReached());
    QVERIFY(!countdown.pauseFor(Countdown::Player::Second)); // already stopped
    // F7 for the first player resumes the run started for the second, whose last millisecond then
    // runs out.
    run(countdown, time, u"F7 +1"_s); // resumed by the host: its last millisecond runs out
    QVERIFY(countdown.takeZeroReached());
}

void TestCountdown::nextChangeIsWhenTheShownSecondsChange_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("nextChangeMs"); // -1: none
    // Each change comes at a whole second gone: 1000 ms from the start, 750 ms after 250 ms.
    QTest::newRow("just started") << u"F7"_s << 1000;
    QTest::newRow("a quarter second in") << u"F7 +250"_s << 750;
    // 20 s less 19.6 s leaves 400 ms until the shown 1 becomes 0.
    QTest::newRow("the last 400 ms: zero") << u"F7 +19600"_s << 400;
    QTest::newRow("paused") << u"F7 +250 F7"_s << -1;
    QTest::newRow("stopped by the player's Итог") << u"F7 +250 Итог"_s << -1;
    QTest::newRow("running on past the other player's Итог") << u"F7 +250 Итог/2"_s << 750;
    // The 9 s of pause are not counted, so the 250 ms run before it leaves 750 ms again.
    QTest::newRow("resumed") << u"F7 +250 F7 +9000 F7"_s << 750;
    QTest::newRow("at zero") << u"F7 +20000"_s << -1;
    QTest::newRow("stopped") << u""_s << -1;
}

void TestCountdown::nextChangeIsWhenTheShownSecondsChange() {
    QFETCH(QString, script);
    QFETCH(int, nextChangeMs);
    TestClock time;
    Countdown countdown({}, time.clock());
    run(countdown, time, script);
    const auto next = countdown.nextChangeIn();
    // An empty nextChangeIn() is compared as -1.
    QCOMPARE(next ? int(next->count()) : -1, nextChangeMs);
    if (next) { // and just then the shown seconds change, not a millisecond before
        const int before = *countdown.shownSeconds();
        // One millisecond short of the predicted change the seconds must still stand; the next
        // millisecond must lower them by exactly one.
        time.now += *next - milliseconds(1);
        QCOMPARE(*countdown.shownSeconds(), before);
        time.now += milliseconds(1);
        QCOMPARE(*countdown.shownSeconds(), before - 1);
    }
}

// The tests use no widgets, so they run without an application object.
QTEST_APPLESS_MAIN(TestCountdown)
#include "tst_countdown.moc"
