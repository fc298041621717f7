// The host's crib at the window's zoom: a line too long for its box keeps its place's number and
// its points and shortens its answer in the middle with «…», measured again as the window zooms;
// a line that fits is shown as it is; a screen reader reads every line whole.
#include "played_round.h"
#include "working_directory.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace round_test;

namespace {

// Question 1 with five answers, the fifth `answer`, 6 points.
QByteArray questionWithFifth(const QString& answer) {
    return "1;кошка;40;Где живут?\n1;собака;30\n1;хомяк;20\n1;рыбка;10\n1;"_ba + answer.toUtf8() +
           ";6\n"_ba;
}

// Zooms the window with Ctrl+Minus or Ctrl+Plus, a step at a time, to `percent`.
void zoomTo(const Played& played, int percent) {
    kit::Stage& stage = played.host->stage();
    for (int step = 0; step < 20 && stage.zoomPercent() != percent; ++step)
        played.press(stage.zoomPercent() > percent ? Qt::Key_Minus : Qt::Key_Plus,
                     Qt::ControlModifier);
}

// Whether the box shows its whole text at once: with the cursor at the text's end and at its
// beginning, the box scrolls neither way, so the two lie a whole text's width apart, both inside
// the box.
bool showsWhole(QLineEdit& box) {
    const auto cursorX = [&box] {
        return box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    box.end(false);
    const int end = cursorX();
    box.home(false);
    const int start = cursorX();
    box.end(false);
    const double width = QFontMetricsF(box.font()).horizontalAdvance(box.text());
    return start >= box.contentsRect().left() && end <= box.contentsRect().right() &&
           end - start >= width - 1;
}

QString spoken(QLineEdit& box) {
    return QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name);
}

} // namespace

class TestRoundCrib : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_folder.emplace(); }
    void cleanup() { m_folder.reset(); }
    void aLineKeepsItsNumberAndPoints_data();
    void aLineKeepsItsNumberAndPoints();
    void theLineIsMeasuredAgainAsTheWindowZooms();

private:
    std::optional<WorkingDirectory> m_folder;
};

void TestRoundCrib::aLineKeepsItsNumberAndPoints_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("shortened");
    const QString town = u"Нижний Новгород на слиянии Оки и Волги"_s;
    QTest::newRow("long, at 50 %") << 50 << town << true;
    QTest::newRow("long, at 100 %") << 100 << town << true;
    QTest::newRow("longer, at 100 %") << 100 << town + u", с его кремлём и откосом"_s << true;
    QTest::newRow("short, at 50 %") << 50 << u"чай"_s << false;
    QTest::newRow("short, at 100 %") << 100 << u"Нижний Тагил"_s << false;
}

void TestRoundCrib::aLineKeepsItsNumberAndPoints() {
    QFETCH(int, zoom);
    QFETCH(QString, answer);
    QFETCH(bool, shortened);
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.round.play(answers::parseAnswersFile(questionWithFifth(answer), u"«раунд.csv»"_s,
                                                answers::roundAnswers));
    zoomTo(played, zoom);
    QCOMPARE(played.host->stage().zoomPercent(), zoom);

    QLineEdit& box = *played.box("Crib5");
    const QString whole = u"5. %1 — 6"_s.arg(answer);
    const QString shown = box.text();
    QVERIFY2(showsWhole(box), qPrintable(shown));
    if (shortened) {
        QVERIFY2(shown.startsWith(u"5. "_s), qPrintable(shown));
        QVERIFY2(shown.endsWith(u" — 6"_s), qPrintable(shown));
        QVERIFY2(shown.contains(u'…'), qPrintable(shown));
        QVERIFY2(shown.size() < whole.size(), qPrintable(shown));
    } else {
        QCOMPARE(shown, whole);
    }
    QCOMPARE(spoken(box), u"Подсказка %1, закрыт"_s.arg(whole));
    QCOMPARE(played.shown("Crib1"), u"1. кошка — 40"_s);
}

// A line that fits the window as designed is shortened in the window zoomed to 50 %, and shown
// whole again at 100 %; opened meanwhile, it keeps its colour and its name.
void TestRoundCrib::theLineIsMeasuredAgainAsTheWindowZooms() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    const QString answer = u"Верхний Уфалей"_s;
    played.round.play(answers::parseAnswersFile(questionWithFifth(answer), u"«раунд.csv»"_s,
                                                answers::roundAnswers));
    QLineEdit& box = *played.box("Crib5");
    const QString whole = u"5. Верхний Уфалей — 6"_s;
    QCOMPARE(box.text(), whole);
    const QColor dimmed = played.colour("Crib5");

    zoomTo(played, 50);
    QVERIFY2(box.text().startsWith(u"5. "_s) && box.text().endsWith(u" — 6"_s) &&
                 box.text().contains(u'…'),
             qPrintable(box.text()));
    QVERIFY(showsWhole(box));
    played.say(answer);
    QVERIFY(played.colour("Crib5") != dimmed);
    QVERIFY2(box.text().contains(u'…'), qPrintable(box.text()));
    QCOMPARE(spoken(box), u"Подсказка %1, открыт"_s.arg(whole));

    played.press(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(played.host->stage().zoomPercent(), 100);
    QCOMPARE(box.text(), whole);
    QVERIFY(showsWhole(box));
}

KIT_TEST_MAIN(TestRoundCrib)
#include "tst_round_crib.moc"
