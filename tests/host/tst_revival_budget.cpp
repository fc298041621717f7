// How often a program starts again a hall's screen that keeps dying: a table of the moments the
// hall died, and whether each death was met with a revival.
#include "host/revival_budget.h"

#include <QTest>

using namespace std::chrono_literals;

class TestRevivalBudget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void atMostThreeRevivalsAMinute_data();
    void atMostThreeRevivalsAMinute();
};

void TestRevivalBudget::atMostThreeRevivalsAMinute_data() {
    QTest::addColumn<QList<int>>("deaths");    // seconds into the evening
    QTest::addColumn<QList<bool>>("revivals"); // whether each was met with a revival
    QTest::newRow("once") << QList<int>{0} << QList<bool>{true};
    QTest::newRow("three in a minute") << QList<int>{0, 1, 2} << QList<bool>{true, true, true};
    QTest::newRow("a fourth within the minute")
        << QList<int>{0, 1, 2, 3} << QList<bool>{true, true, true, false};
    QTest::newRow("a fourth just short of a minute after the first")
        << QList<int>{0, 1, 2, 59} << QList<bool>{true, true, true, false};
    QTest::newRow("a fourth a minute after the first")
        << QList<int>{0, 1, 2, 60} << QList<bool>{true, true, true, true};
    QTest::newRow("deaths refused are not counted")
        << QList<int>{0, 1, 2, 3, 4, 60, 61}
        << QList<bool>{true, true, true, false, false, true, true};
    QTest::newRow("once an hour all evening")
        << QList<int>{0, 3600, 7200, 10800, 14400} << QList<bool>{true, true, true, true, true};
    QTest::newRow("a burst, an hour later another")
        << QList<int>{0, 1, 2, 3, 3600, 3601, 3602, 3603}
        << QList<bool>{true, true, true, false, true, true, true, false};
}

void TestRevivalBudget::atMostThreeRevivalsAMinute() {
    QFETCH(QList<int>, deaths);
    QFETCH(QList<bool>, revivals);
    kit::RevivalBudget budget(3, 60s);
    QList<bool> met;
    for (const int second : deaths)
        met << budget.spend(std::chrono::seconds(second));
    QCOMPARE(met, revivals);
}

QTEST_GUILESS_MAIN(TestRevivalBudget)
#include "tst_revival_budget.moc"
