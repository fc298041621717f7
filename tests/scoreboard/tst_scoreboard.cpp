/*
 * Tests a scoreboard window that adds two typed scores to running totals kept in "a.txt", writes
 * the new totals back and shows them in Text3 and Text4. Each test makes a WorkingDirectory, may
 * seed the file, and opens a ScoreboardWindow on the triple, double or wrong form. It then drives
 * the window with record or a click on Command1 and compares the file's bytes, the boxes and the
 * messages gathered in reports and questions. Other tests compare each form's layout, captions,
 * focus order and accessible names with fixed values.
 */
#include "accessibility_check.h"
#include "forms/colour_button.h"
#include "scoreboard/scoreboard_controls.h"
#include "scoreboard/scoreboard_forms.h"
#include "scoreboard_fixture.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;
namespace control = scoreboard::control;

class TestScoreboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void updateCycle_data();
    void updateCycle();
    void totalsStayEmptyUntilTheFirstClick();
    void twoClicksAddTwice();
    void threeScoreboardsAddUpInOneDirectory();
    void separateDirectoriesKeepSeparateTotals();
    void aHugeFileIsReadOnlyToItsSecondLine();
    void tripleWindowMatchesItsDescription();
    void doubleWindowHasItsOwnCaptions();
    void screenReaderNamesEveryControl_data();
    void screenReaderNamesEveryControl();
    void wrongWindowHasItsControlsMoved_data();
    void wrongWindowHasItsControlsMoved();
};

// One row per click. A null "before" means the file is never written, and a null "after" means it
// must still be absent. "complaint" lists the fragments that the single message must contain.
void TestScoreboard::updateCycle_data() {
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QString>("team1");
    QTest::addColumn<QString>("team2");
    QTest::addColumn<QByteArray>("after");      // null: no file
    QTest::addColumn<QStringList>("shown");     // Text3 and Text4
    QTest::addColumn<QStringList>("complaint"); // what the message must say; empty: no message
    // Preset text in Text3 and Text4, expected wherever a failed click must leave the shown totals
    // as they were.
    const QStringList untouched{u"прежний"_s, u"прежний"_s};
    // clang-format off
    QTest::newRow("zeros") << QByteArray("0\n0\n") << u"3"_s << u"5"_s << QByteArray("3\n5\n") << QStringList{u"3"_s, u"5"_s} << QStringList{};
    // The missing file raises a question, answered no, so no file appears and both totals boxes
    // keep their preset text.
    QTest::newRow("missing file") << QByteArray() << u"3"_s << u"5"_s << QByteArray() << untouched << QStringList{u"a.txt"_s, u"0 и 0"_s};
    QTest::newRow("empty file") << QByteArray("") << u"3"_s << u"5"_s << QByteArray("") << untouched << QStringList{u"нет ни одной строки"_s};
    QTest::newRow("one line") << QByteArray("7\n") << u"3"_s << u"5"_s << QByteArray("7\n") << untouched << QStringList{u"только одна строка"_s};
    // Only the first two lines count: 1+1=2 and 2+1=3, and the third line is dropped from the
    // rewritten file.
    QTest::newRow("three lines") << QByteArray("1\n2\nlater\n") << u"1"_s << u"1"_s << QByteArray("2\n3\n") << QStringList{u"2"_s, u"3"_s} << QStringList{};
    // CRLF input is read, but the totals are written with plain LF: 10+3=13, 20+5=25.
    QTest::newRow("CRLF") << QByteArray("10\r\n20\r\n") << u"3"_s << u"5"_s << QByteArray("13\n25\n") << QStringList{u"13"_s, u"25"_s} << QStringList{};
    // A leading byte-order mark is skipped and not written back: 4+3=7, 6+5=11.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "4\r\n6\r\n") << u"3"_s << u"5"_s << QByteArray("7\n11\n") << QStringList{u"7"_s, u"11"_s} << QStringList{};
    QTest::newRow("no final line end") << QByteArray("4\n6") << u"3"_s << u"5"_s << QByteArray("7\n11\n") << QStringList{u"7"_s, u"11"_s} << QStringList{};
    QTest::newRow("empty lines are 0") << QByteArray("\n\n") << u"3"_s << u"5"_s << QByteArray("3\n5\n") << QStringList{u"3"_s, u"5"_s} << QStringList{};
    // A line that is not a number leaves the file byte for byte as it was. The message quotes the
    // line and gives its number.
    QTest::newRow("line 1 no number") << QByteArray("abc\n0\n") << u"3"_s << u"5"_s << QByteArray("abc\n0\n") << untouched << QStringList{u"Строка 1"_s, u"«abc»"_s};
    QTest::newRow("line 2 no number") << QByteArray("0\n5о\n") << u"3"_s << u"5"_s << QByteArray("0\n5о\n") << untouched << QStringList{u"Строка 2"_s, u"«5о»"_s};
    // Both the comma and the point are read as decimal separators, but the comma is written:
    // 1,5+1=2,5 and 2.25+0,25=2,5.
    QTest::newRow("fractions") << QByteArray("1,5\n2.25\n") << u"1"_s << u"0,25"_s << QByteArray("2,5\n2,5\n") << QStringList{u"2,5"_s, u"2,5"_s} << QStringList{};
    // 1,7e308+1,7e308 is beyond the largest double, so nothing is written and the message must
    // name the overflow.
    QTest::newRow("sum too large") << QByteArray("1,7e308\n0\n") << u"1,7e308"_s << u"0"_s << QByteArray("1,7e308\n0\n") << untouched << QStringList{u"переполнение"_s};
    QTest::newRow("second sum too large") << QByteArray("0\n1,7e308\n") << u"1"_s << u"1,7e308"_s << QByteArray("0\n1,7e308\n") << untouched << QStringList{u"переполнение"_s};
    // Empty boxes add 0, so the file is rewritten with its old content and the totals show 4 and
    // 6.
    QTest::newRow("empty boxes add 0") << QByteArray("4\n6\n") << QString() << QString() << QByteArray("4\n6\n") << QStringList{u"4"_s, u"6"_s} << QStringList{};
    QTest::newRow("negative points lower") << QByteArray("10\n10\n") << u"-3"_s << u"2"_s << QByteArray("7\n12\n") << QStringList{u"7"_s, u"12"_s} << QStringList{};
    QTest::newRow("box no number") << QByteArray("1\n1\n") << u"abc"_s << u"1"_s << QByteArray("1\n1\n") << untouched << QStringList{u"«abc»"_s};
    // clang-format on
}

// Text3 and Text4 are preset so the test can tell whether a failing click touched them.
void TestScoreboard::updateCycle() {
    QFETCH(QByteArray, before);
    QFETCH(QString, team1);
    QFETCH(QString, team2);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, complaint);
    WorkingDirectory directory;
    if (!before.isNull())
        directory.write(before);
    ScoreboardWindow board(scoreboard::tripleForm);
    board.box("Text3")->setText(u"прежний"_s);
    board.box("Text4")->setText(u"прежний"_s);

    board.record(team1, team2);

    QCOMPARE(directory.content(), after);
    // The file may exist afterwards only when a result is expected, so a click on a missing file
    // never creates one.
    QCOMPARE(QFile::exists(directory.file(u"a.txt"_s)), !after.isNull()); // none is created
    QCOMPARE((QStringList{board.read("Text3"), board.read("Text4")}), shown);
    QCOMPARE(board.read("Text1"), team1); // the game's points stay in their boxes
    // A missing file is a question (answered «Нет» here), every other failure a message.
    const QStringList said = board.reports + board.questions;
    // A click yields at most one message, counting reports and questions together. Every listed
    // fragment must then appear in that one message.
    QCOMPARE(said.size(), complaint.isEmpty() ? 0 : 1);
    for (const QString& words : complaint)
        QVERIFY2(said.first().contains(words), qPrintable(said.first()));
    // Nothing is left behind beside the file: no lock, no half-written copy.
    QCOMPARE(directory.entries(), after.isNull() ? QStringList{} : QStringList{u"a.txt"_s});
}

// Opening a window neither shows the stored totals nor rewrites the file; the totals appear only
// after a click.
void TestScoreboard::totalsStayEmptyUntilTheFirstClick() {
    WorkingDirectory directory;
    directory.write("40\n50\n");
    ScoreboardWindow board(scoreboard::tripleForm);
    QVERIFY(board.read("Text3").isEmpty());
    QVERIFY(board.read("Text4").isEmpty());
    QCOMPARE(directory.content(), QByteArray("40\n50\n"));
}

// The second click reuses the points still in Text1 and Text2: 0+3+3=6 and 0+5+5=10. The
// scoreboard object must report the same totals as the boxes.
void TestScoreboard::twoClicksAddTwice() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    ScoreboardWindow board(scoreboard::tripleForm);
    board.record(u"3"_s, u"5"_s);
    QTest::mouseClick(board.window->control<QPushButton>(control::Command1), Qt::LeftButton);
    QCOMPARE(board.read("Text3"), u"6"_s);
    QCOMPARE(board.read("Text4"), u"10"_s);
    QCOMPARE(directory.content(), QByteArray("6\n10\n"));
    QCOMPARE(board.scoreboard->teamTotal1().doubleValue(), 6.0);
    QCOMPARE(board.scoreboard->teamTotal2(), u"10"_s);
}

// The three windows share one file, and each rereads it before adding: 10+1+100=111 and
// 20+2+200=222. A window shows only the totals from its own last click, so triple still reads 10.
void TestScoreboard::threeScoreboardsAddUpInOneDirectory() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    ScoreboardWindow triple(scoreboard::tripleForm);
    ScoreboardWindow twice(scoreboard::doubleForm);
    ScoreboardWindow wrong(scoreboard::wrongForm);
    triple.record(u"10"_s, u"20"_s);
    twice.record(u"1"_s, u"2"_s);
    wrong.record(u"100"_s, u"200"_s);
    QCOMPARE(directory.content(), QByteArray("111\n222\n"));
    QCOMPARE(wrong.read("Text3"), u"111"_s);
    QCOMPARE(wrong.read("Text4"), u"222"_s);
    QCOMPARE(triple.read("Text3"), u"10"_s); // each window shows its own last click
}

// A window opened in a nested directory writes to that directory's file. After the nested
// directory is gone, the first window still adds to the first file: 3+3=6, 4+4=8.
void TestScoreboard::separateDirectoriesKeepSeparateTotals() {
    WorkingDirectory first;
    first.write("0\n0\n");
    ScoreboardWindow triple(scoreboard::tripleForm);
    triple.record(u"3"_s, u"4"_s);
    {
        WorkingDirectory second;
        second.write("100\n100\n");
        ScoreboardWindow twice(scoreboard::doubleForm);
        twice.record(u"1"_s, u"1"_s);
        QCOMPARE(second.content(), QByteArray("101\n101\n"));
    }
    triple.record(u"3"_s, u"4"_s);
    QCOMPARE(first.content(), QByteArray("6\n8\n"));
}

// Two 1 MiB lines follow the totals. The click must still succeed without a report and leave only
// the two new lines.
void TestScoreboard::aHugeFileIsReadOnlyToItsSecondLine() {
    WorkingDirectory directory;
    QByteArray content("5\n7\n");
    content += QByteArray(1 << 20, 'x') + '\n' + QByteArray(1 << 20, 'y');
    directory.write(content);
    ScoreboardWindow board(scoreboard::tripleForm);
    board.record(u"1"_s, u"1"_s);
    QCOMPARE(directory.content(), QByteArray("6\n8\n"));
    QVERIFY(board.reports.isEmpty());
}

void TestScoreboard::tripleWindowMatchesItsDescription() {
    WorkingDirectory directory;
    ScoreboardWindow board(scoreboard::tripleForm);
    kit::FormWindow& window = *board.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), u"Тройная игра"_s);
    QCOMPARE(window.objectName(), u"Triple"_s);
    QCOMPARE(window.size(), QSize(1016, 734));
    QCOMPARE(board.box("Text1")->geometry(), QRect(480, 288, 161, 73));
    QCOMPARE(board.box("Text4")->font().pointSizeF(), 36.0);
    QCOMPARE(window.control<QLabel>(control::Label4)->font().pointSizeF(), 48.0);
    QCOMPARE(window.control<QLabel>(control::Label4)->text(), u"Тройная игра"_s);
    QCOMPARE(window.control<QLabel>(control::Label3)->text(), u"тройная игра"_s);
    auto* button = dynamic_cast<kit::ColourButton*>(window.control<QPushButton>(control::Command1));
    QVERIFY(button);
    QCOMPARE(button->face(), QColor(Qt::white));
    QCOMPARE(button->text(), u"результат игры"_s);
    QCOMPARE(button->font().pointSizeF(), 36.0);
    // Label5 runs past the right edge and is cut there; it shows only the form's orange.
    auto* blank = window.control<QLabel>(control::Label5);
    // Label5 reaches x=1105 on a 1016-wide window, so only 1016-616=400 pixels of it are visible.
    QCOMPARE(blank->geometry(), QRect(616, 656, 489, 73));
    QCOMPARE(blank->visibleRegion().boundingRect(), QRect(0, 0, 400, 73));
    QVERIFY(blank->text().isEmpty());
    QCOMPARE(blank->palette().color(QPalette::Window), QColor(255, 128, 0));
    QCOMPARE(window.control<QLabel>(control::Image1)->geometry(), QRect(24, 32, 360, 204));
    QVERIFY(window.control<QLabel>(control::Image1)->movie());

    QCOMPARE(window.focusWidget(), board.box("Text1"));
    QStringList order;
    // Walks the focus chain from Text1 and collects the first five focusable direct children of
    // the window. The loop ends only when five names have been gathered.
    for (QWidget* widget = board.box("Text1"); order.size() < 5;
         widget = widget->nextInFocusChain())
        if (widget->focusPolicy() != Qt::NoFocus && widget->parentWidget() == &window)
            order << widget->objectName();
    QCOMPARE(order, (QStringList{u"Text1"_s, u"Text2"_s, u"Command1"_s, u"Text3"_s, u"Text4"_s}));
}

void TestScoreboard::doubleWindowHasItsOwnCaptions() {
    ScoreboardWindow board(scoreboard::doubleForm);
    QCOMPARE(board.window->windowTitle(), u"Двойная игра"_s);
    QCOMPARE(board.window->objectName(), u"Double"_s);
    QCOMPARE(board.window->control<QLabel>(control::Label3)->text(), u"двойная игра"_s);
    QCOMPARE(board.window->control<QLabel>(control::Label4)->text(), u"Двойная игра"_s);
    QCOMPARE(board.box("Text1")->geometry(), QRect(480, 288, 161, 73));
}

// Positions on the wrong form. Image1 and Label5 keep the same rectangles as on the triple form.
void TestScoreboard::wrongWindowHasItsControlsMoved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Text4") << u"Text4"_s << QRect(792, 432, 161, 73);
    QTest::newRow("Text3") << u"Text3"_s << QRect(496, 432, 161, 73);
    QTest::newRow("Command1") << u"Command1"_s << QRect(24, 432, 377, 77);
    QTest::newRow("Text2") << u"Text2"_s << QRect(792, 304, 161, 73);
    QTest::newRow("Text1") << u"Text1"_s << QRect(496, 304, 161, 73);
    QTest::newRow("Label3") << u"Label3"_s << QRect(24, 304, 377, 73);
    QTest::newRow("Label4") << u"Label4"_s << QRect(456, 8, 529, 81);
    QTest::newRow("Label2") << u"Label2"_s << QRect(736, 152, 265, 89);
    QTest::newRow("Label1") << u"Label1"_s << QRect(440, 152, 265, 89);
    QTest::newRow("Image1 stays") << u"Image1"_s << QRect(24, 32, 360, 204);
    QTest::newRow("Label5 stays") << u"Label5"_s << QRect(616, 656, 489, 73);
}

void TestScoreboard::wrongWindowHasItsControlsMoved() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    ScoreboardWindow board(scoreboard::wrongForm);
    QCOMPARE(board.window->windowTitle(), u"Игра наоборот"_s);
    QCOMPARE(board.window->findChild<QWidget*>(name)->geometry(), pixels);
}

// Runs the accessibility check on each form. The title row is the accessible name that Label4 must
// carry, the visible caption with a prefix.
void TestScoreboard::screenReaderNamesEveryControl_data() {
    QTest::addColumn<const kit::Form*>("form");
    QTest::addColumn<QString>("title");
    QTest::newRow("triple") << &scoreboard::tripleForm << u"Название игры: Тройная игра"_s;
    QTest::newRow("double") << &scoreboard::doubleForm << u"Название игры: Двойная игра"_s;
    QTest::newRow("wrong") << &scoreboard::wrongForm << u"Название игры: Игра наоборот"_s;
}

void TestScoreboard::screenReaderNamesEveryControl() {
    QFETCH(const kit::Form*, form);
    QFETCH(QString, title);
    const ScoreboardWindow board(*form);
    // The check runs on a window that is built but never shown.
    kit_test::checkAccessibleControls(*board.window);
    QCOMPARE(board.window->control<QLabel>(control::Label4)->accessibleName(), title);
}

KIT_TEST_MAIN(TestScoreboard)
#include "tst_scoreboard.moc"
