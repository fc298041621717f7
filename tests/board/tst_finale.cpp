/*
 * Drives the finale board through a BoardFixture, typing into boxes and clicking buttons by object
 * name, then checks the points, totals, colours, layout, tab order, fonts and accessibility that
 * result. A scoring row pairs an answer box, its button and a points box. Command6 sums the first
 * player's points into Text11. Command13 sums the second player's points into Text22 and writes
 * the grand total into Text23. Command7 whitens the first player's column. Refusals are checked
 * through the fixture's reports list.
 */
#include "accessibility_check.h"
#include "board/board_controls.h"
#include "board/finale_form.h"
#include "board_fixture.h"
#include "forms/colour_button.h"
#include "forms/colours.h"
#include "forms/form_layout.h"
#include "forms/kit_font.h"

#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;
namespace control = board::control;

namespace {

// Usual text colours: blue for answer boxes and the totals checked here, dark blue for points
// boxes such as Text2 and Text12.
const QColor blueText(0, 0, 0xFF);
const QColor darkBlueText(0, 0, 0xC0);
// Text colour a box takes after Command7; it equals the white base colour, so the text stays in
// the box but cannot be seen.
const QColor hidden(Qt::white);

// The first player's ten boxes, Text1 to Text10, that Command7 must whiten; the total box Text11
// is deliberately left out.
const char* const firstPlayerBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5",
                                        "Text6", "Text7", "Text8", "Text9", "Text10"};

} // namespace

// Each private slot is one Qt Test case; init runs before and cleanup after every test function.
class TestFinale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rowScoresFromItsTable_data();
    void rowScoresFromItsTable();
    void clickAgainRescoresTheAnswerBox();
    void handEditedPointsStayUntilTheRowIsClicked();
    void topAnswersTotal180And360();
    void zerosTotalZero();
    void grandTotalUsesTheLastFirstPlayerTotal();
    void grandTotalBeforeAnyFirstTotalIsTheSecondTotal();
    void fractionsStayForTheFirstPlayerAndRoundForTheSecond();
    void firstPlayerTotalPassesNo16BitLimit();
    void refusedSecondSumLeavesTotalsAsTheyWere();
    void overflowingFirstSumChangesNothing();
    void nonNumberInAPointsBoxIsReported();
    void hidingWhitensOnlyTheFirstPlayersColumn();
    void windowMatchesItsDescription();
    void screenReaderNamesEveryControl();
    void tabMovesFocusByTabIndex();
    void everyLetterOnTheBoardComesFromTheKitFace();

private:
    // Rebuilt by init for every test, so the window, typed text, totals and reports never carry
    // over between tests.
    std::unique_ptr<BoardFixture> m_board;
};

// The window is shown and exposed before any click, key press or geometry check; if the wait times
// out, QVERIFY leaves init and the test fails.
void TestFinale::init() {
    m_board = std::make_unique<BoardFixture>(board::finale());
    m_board->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board->window));
}

// Drops the fixture so the next init starts from a new board.
void TestFinale::cleanup() {
    m_board.reset();
}

// Each row names the answer box, the button that scores it and the points box that receives the
// score, plus the typed answer and the expected points. Matching is exact: a small first letter,
// all capitals, a leading or trailing blank, a double blank and ё for е all score 0.
void TestFinale::rowScoresFromItsTable_data() {
    QTest::addColumn<QString>("answerBox");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pointsBox");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("points");
    // Converts the Latin-1 names and points to QString so that every column has the QString type
    // declared above.
    const auto row = [](const char* name, const char* answerBox, const char* button,
                        const char* pointsBox, const QString& answer, const char* points) {
        QTest::newRow(name) << QString::fromLatin1(answerBox) << QString::fromLatin1(button)
                            << QString::fromLatin1(pointsBox) << answer
                            << QString::fromLatin1(points);
    };
    row("top of table 1, first player", "Text1", "Command1", "Text2", u"Гуньку"_s, "35");
    row("top of table 1, second player", "Text13", "Command8", "Text12", u"Гуньку"_s, "35");
    row("small first letter", "Text1", "Command1", "Text2", u"гуньку"_s, "0");
    row("all capitals", "Text1", "Command1", "Text2", u"ГУНЬКУ"_s, "0");
    row("blank before", "Text13", "Command8", "Text12", u" Гуньку"_s, "0");
    row("blank after", "Text1", "Command1", "Text2", u"Гуньку "_s, "0");
    row("words with single blanks", "Text1", "Command1", "Text2", u"Пульку и Бульку"_s, "10");
    row("words with a double blank", "Text1", "Command1", "Text2", u"Пульку  и Бульку"_s, "0");
    row("last of table 1", "Text13", "Command8", "Text12", u"Пилюлькина"_s, "3");
    // не знаю scores 3 in rows 2 and 4 but 0 in rows 1, 3 and 5, so the score depends on the row
    // as well as on the answer.
    row("не знаю, row 2", "Text3", "Command2", "Text4", u"не знаю"_s, "3");
    row("не знаю, row 4 second player", "Text18", "Command11", "Text19", u"не знаю"_s, "3");
    row("не знаю, row 1", "Text1", "Command1", "Text2", u"не знаю"_s, "0");
    row("не знаю, row 3", "Text16", "Command10", "Text17", u"не знаю"_s, "0");
    row("не знаю, row 5", "Text9", "Command5", "Text10", u"не знаю"_s, "0");
    // Знайку scores only in row 1 and Знайка only in row 5, so each row looks only in its own
    // table.
    row("Знайку in row 1", "Text1", "Command1", "Text2", u"Знайку"_s, "7");
    row("Знайку in row 5", "Text20", "Command12", "Text21", u"Знайку"_s, "0");
    row("Знайка in row 5", "Text9", "Command5", "Text10", u"Знайка"_s, "17");
    row("Знайка in row 1", "Text13", "Command8", "Text12", u"Знайка"_s, "0");
    row("желтые брюки", "Text14", "Command9", "Text15", u"желтые брюки"_s, "27");
    row("жёлтые брюки with ё", "Text3", "Command2", "Text4", u"жёлтые брюки"_s, "0");
    row("last of table 2", "Text14", "Command9", "Text15", u"черные ботинки"_s, "7");
    row("top of table 3", "Text5", "Command3", "Text6", u"Синеглазку"_s, "37");
    row("last of table 3", "Text16", "Command10", "Text17", u"Маргаритку"_s, "2");
    row("top of table 4", "Text7", "Command4", "Text8", u"труба"_s, "45");
    row("another table's answer", "Text1", "Command1", "Text2", u"труба"_s, "0");
    row("middle of table 4", "Text18", "Command11", "Text19", u"гармошка"_s, "6");
    row("top of table 5", "Text20", "Command12", "Text21", u"Винтик"_s, "30");
    row("last of table 5", "Text9", "Command5", "Text10", u"Соломка"_s, "2");
    // An empty answer still overwrites the points box, with 0.
    row("empty answer", "Text5", "Command3", "Text6", QString(), "0");
}

// The points box gets placeholder text first, so the comparison proves the click wrote the score,
// 0 included, rather than leaving old text. No answer may raise a report.
void TestFinale::rowScoresFromItsTable() {
    QFETCH(QString, answerBox);
    QFETCH(QString, button);
    QFETCH(QString, pointsBox);
    QFETCH(QString, answer);
    QFETCH(QString, points);
    m_board->type(qPrintable(answerBox), answer);
    m_board->type(qPrintable(pointsBox), u"старое"_s);
    m_board->click(qPrintable(button));
    QCOMPARE(m_board->read(qPrintable(pointsBox)), points);
    QCOMPARE(m_board->read(qPrintable(answerBox)), answer); // the answer box is never changed
    QVERIFY(m_board->reports.isEmpty());
}

// A second click gives the same 25, and the board's stored answer for row 0 follows whatever Text1
// holds at each click: Пончика scores 25, then Торопыжку scores 20.
void TestFinale::clickAgainRescoresTheAnswerBox() {
    m_board->type("Text1", u"Пончика"_s);
    m_board->click("Command1");
    m_board->click("Command1");
    QCOMPARE(m_board->read("Text2"), u"25"_s);
    QCOMPARE(m_board->board->answer(0).textValue(), u"Пончика"_s);
    m_board->type("Text1", u"Торопыжку"_s);
    m_board->click("Command1");
    QCOMPARE(m_board->read("Text2"), u"20"_s);
    QCOMPARE(m_board->board->answer(0).textValue(), u"Торопыжку"_s);
    QVERIFY(m_board->board->answer(5).isEmpty()); // the other rows keep theirs
}

// A hand-typed points value is used by the sum (Command6 shows 50) and stays until the row's own
// button is clicked, which recomputes 35 from the answer.
void TestFinale::handEditedPointsStayUntilTheRowIsClicked() {
    m_board->type("Text1", u"Гуньку"_s);
    m_board->click("Command1");
    m_board->type("Text2", u"50"_s);
    m_board->click("Command6");
    QCOMPARE(m_board->read("Text11"), u"50"_s); // totals read whatever the boxes hold
    m_board->click("Command1");
    QCOMPARE(m_board->read("Text2"), u"35"_s);
}

// Both players enter the top answer of each of the five tables. The table test gives 35, 37, 45
// and 30 for four of them, so голубая шляпа must score 33 for each player to reach 180 and the
// grand total 360.
void TestFinale::topAnswersTotal180And360() {
    const QString top[] = {u"Гуньку"_s, u"голубая шляпа"_s, u"Синеглазку"_s, u"труба"_s,
                           u"Винтик"_s};
    const char* const firstRows[][2] = {{"Text1", "Command1"},
                                        {"Text3", "Command2"},
                                        {"Text5", "Command3"},
                                        {"Text7", "Command4"},
                                        {"Text9", "Command5"}};
    const char* const secondRows[][2] = {{"Text13", "Command8"},
                                         {"Text14", "Command9"},
                                         {"Text16", "Command10"},
                                         {"Text18", "Command11"},
                                         {"Text20", "Command12"}};
    // The first player's rows and the second player's rows use different boxes and buttons for the
    // same question index.
    for (int question = 0; question < 5; ++question) {
        m_board->type(firstRows[question][0], top[question]);
        m_board->click(firstRows[question][1]);
        m_board->type(secondRows[question][0], top[question]);
        m_board->click(secondRows[question][1]);
    }
    // After Command6 alone, Text23 stays empty; only Command13 writes the grand total.
    m_board->click("Command6");
    QCOMPARE(m_board->read("Text11"), u"180"_s);
    QCOMPARE(m_board->read("Text23"), QString()); // the first "Итог" leaves the grand total
    m_board->click("Command13");
    QCOMPARE(m_board->read("Text22"), u"180"_s);
    QCOMPARE(m_board->read("Text23"), u"360"_s);
    // playerTotal1 keeps a fractional value, read through doubleValue, while playerTotal2 converts
    // to int.
    QCOMPARE(m_board->board->playerTotal1().doubleValue(), 180.0);
    QCOMPARE(int(m_board->board->playerTotal2()), 180);
}

// Every points box holds 0, and both totals and the grand total must then show 0 rather than stay
// empty.
void TestFinale::zerosTotalZero() {
    for (const char* box : {"Text2", "Text4", "Text6", "Text8", "Text10", "Text12", "Text15",
                            "Text17", "Text19", "Text21"})
        m_board->type(box, u"0"_s);
    m_board->click("Command6");
    m_board->click("Command13");
    QCOMPARE(m_board->read("Text11"), u"0"_s);
    QCOMPARE(m_board->read("Text22"), u"0"_s);
    QCOMPARE(m_board->read("Text23"), u"0"_s);
}

// The grand total adds the playerTotal1 stored by the last Command6, not Text2's current text.
// After Text2 becomes 10, Command13 still gives 35 + 45 = 80. It gives 10 + 45 = 55 only once
// Command6 has stored 10.
void TestFinale::grandTotalUsesTheLastFirstPlayerTotal() {
    m_board->type("Text2", u"35"_s);
    m_board->type("Text19", u"45"_s);
    m_board->click("Command6");
    m_board->click("Command13");
    QCOMPARE(m_board->read("Text11"), u"35"_s);
    QCOMPARE(m_board->read("Text22"), u"45"_s);
    QCOMPARE(m_board->read("Text23"), u"80"_s);

    m_board->type("Text2", u"10"_s);
    m_board->click("Command13"); // still adds the 35 of the last first "Итог"
    QCOMPARE(m_board->read("Text23"), u"80"_s);
    m_board->click("Command6");
    QCOMPARE(m_board->read("Text23"), u"80"_s); // the first "Итог" never writes it
    m_board->click("Command13");
    QCOMPARE(m_board->read("Text23"), u"55"_s);
}

// With no Command6 yet, playerTotal1 is empty, so the grand total is just the second sum, 45, and
// Text2's 35 is ignored.
void TestFinale::grandTotalBeforeAnyFirstTotalIsTheSecondTotal() {
    m_board->type("Text2", u"35"_s);
    m_board->type("Text19", u"45"_s);
    m_board->click("Command13");
    QCOMPARE(m_board->read("Text22"), u"45"_s);
    QCOMPARE(m_board->read("Text23"), u"45"_s);
    QVERIFY(m_board->board->playerTotal1().isEmpty());
}

// Numbers use a comma as the decimal separator. The first total keeps 2,5, while the second
// player's 2,5 is shown as 3. The grand total of 5,5 shows that the rounded second total, not the
// typed 2,5, is what gets added.
void TestFinale::fractionsStayForTheFirstPlayerAndRoundForTheSecond() {
    m_board->type("Text2", u"2,5"_s);
    m_board->type("Text12", u"2,5"_s);
    m_board->click("Command6");
    QCOMPARE(m_board->read("Text11"), u"2,5"_s);
    m_board->click("Command13");
    QCOMPARE(m_board->read("Text22"), u"3"_s);
    QCOMPARE(m_board->read("Text23"), u"5,5"_s);
}

// 40000 plus 0,5 is accepted for the first player and shown as 40000,5. With an empty second
// column the grand total equals it, and nothing is reported.
void TestFinale::firstPlayerTotalPassesNo16BitLimit() {
    m_board->type("Text2", u"40000"_s);
    m_board->type("Text10", u"0,5"_s);
    m_board->click("Command6");
    QCOMPARE(m_board->read("Text11"), u"40000,5"_s);
    m_board->click("Command13");
    QCOMPARE(m_board->read("Text23"), u"40000,5"_s);
    QVERIFY(m_board->reports.isEmpty());
}

// A second-player sum of 32000 + 768 + 45 = 32768 is refused with one report mentioning
// переполнение, and playerTotal2, Text22 and Text23 keep 45. A sum reaching exactly 32767 is then
// accepted.
void TestFinale::refusedSecondSumLeavesTotalsAsTheyWere() {
    m_board->type("Text19", u"45"_s);
    m_board->click("Command13");
    m_board->type("Text12", u"32000"_s);
    m_board->type("Text15", u"768"_s);
    m_board->click("Command13");
    QCOMPARE(m_board->reports.size(), 1);
    QVERIFY2(m_board->reports.first().contains(u"переполнение"_s),
             qPrintable(m_board->reports.first()));
    QCOMPARE(int(m_board->board->playerTotal2()), 45);
    QCOMPARE(m_board->read("Text22"), u"45"_s);
    QCOMPARE(m_board->read("Text23"), u"45"_s);
    // The window lives on: with the sum back in range the click works again.
    m_board->type("Text15", u"722"_s); // 32000 + 722 + 45
    m_board->click("Command13");
    QCOMPARE(m_board->read("Text22"), u"32767"_s);
}

// Doubling 1,7e308 overflows; the click reports переполнение once and keeps the earlier 7 in both
// Text11 and playerTotal1.
void TestFinale::overflowingFirstSumChangesNothing() {
    m_board->type("Text2", u"7"_s);
    m_board->click("Command6");
    m_board->type("Text2", u"1,7e308"_s);
    m_board->type("Text4", u"1,7e308"_s);
    m_board->click("Command6");
    QCOMPARE(m_board->reports.size(), 1);
    QVERIFY2(m_board->reports.first().contains(u"переполнение"_s),
             qPrintable(m_board->reports.first()));
    QCOMPARE(m_board->read("Text11"), u"7"_s);
    QCOMPARE(m_board->board->playerTotal1().doubleValue(), 7.0);
}

// The report quotes the bad text in «». Text11 keeps the text it held and playerTotal1 stays
// empty, so a failed sum writes nothing at all.
void TestFinale::nonNumberInAPointsBoxIsReported() {
    m_board->type("Text6", u"abc"_s);
    m_board->type("Text11", u"прежнее"_s);
    m_board->click("Command6");
    QCOMPARE(m_board->reports.size(), 1);
    QVERIFY2(m_board->reports.first().contains(u"«abc»"_s), qPrintable(m_board->reports.first()));
    QCOMPARE(m_board->read("Text11"), u"прежнее"_s);
    QVERIFY(m_board->board->playerTotal1().isEmpty());
}

// Command7 changes only the text colour of the first player's ten boxes. Text11, the second
// player's boxes and the grand total keep their usual colours, and the base stays white.
void TestFinale::hidingWhitensOnlyTheFirstPlayersColumn() {
    m_board->type("Text1", u"Гуньку"_s);
    m_board->click("Command1");
    m_board->click("Command7");
    for (const char* box : firstPlayerBoxes)
        QCOMPARE(m_board->box(box)->palette().color(QPalette::Text), hidden);
    QCOMPARE(m_board->box("Text11")->palette().color(QPalette::Text), blueText);
    QCOMPARE(m_board->box("Text12")->palette().color(QPalette::Text), darkBlueText);
    QCOMPARE(m_board->box("Text13")->palette().color(QPalette::Text), blueText);
    QCOMPARE(m_board->box("Text23")->palette().color(QPalette::Text), blueText);
    QCOMPARE(m_board->box("Text1")->palette().color(QPalette::Base), QColor(Qt::white));

    // Hidden texts are still there, still totalled, and new points come in white.
    QCOMPARE(m_board->read("Text1"), u"Гуньку"_s);
    // A row scored after hiding is still scored and counted, giving 35 + 3 = 38. Its box is
    // checked for white only after a second Command7.
    m_board->type("Text3", u"не знаю"_s);
    m_board->click("Command2");
    QCOMPARE(m_board->read("Text4"), u"3"_s);
    m_board->click("Command6");
    QCOMPARE(m_board->read("Text11"), u"38"_s);
    m_board->click("Command7");
    QCOMPARE(m_board->box("Text4")->palette().color(QPalette::Text), hidden);
    QVERIFY(m_board->reports.isEmpty());
}

// Checks the title, object name, size and orange background, a few hand-computed rectangles, then
// every widget child against board::finaleControls.
void TestFinale::windowMatchesItsDescription() {
    kit::FormWindow& window = *m_board->window;
    QCOMPARE(window.windowTitle(), u"Большая игра"_s);
    QCOMPARE(window.objectName(), u"Form1"_s);
    QCOMPARE(window.size(), QSize(1016, 734));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(255, 128, 0));

    // A few places worked out by hand, then every control against its row.
    QCOMPARE(window.control<QLineEdit>(control::Text1)->geometry(), QRect(152, 96, 209, 57));
    QCOMPARE(window.control<QPushButton>(control::Command1)->geometry(), QRect(376, 112, 41, 33));
    QCOMPARE(window.control<QLineEdit>(control::Text23)->geometry(), QRect(720, 488, 153, 51));
    QCOMPARE(window.control<QLabel>(control::Label1)->geometry(), QRect(272, 24, 505, 65));
    QCOMPARE(window.control<QLabel>(control::Image2)->geometry(), QRect(832, 8, 144, 84));

    // children() lists widgets in the order they were added, so names must match the table entry
    // by entry, with the Clock after them.
    const QObjectList children = window.children();
    QStringList builtOrder;
    for (const QObject* child : children)
        if (child->isWidgetType())
            builtOrder << child->objectName();
    // The form's controls in their order, then the clock that the kit adds under them.
    QCOMPARE(builtOrder.size(), 40);
    QCOMPARE(builtOrder.takeLast(), u"Clock"_s);
    for (qsizetype i = 0; i < builtOrder.size(); ++i) {
        // Each rectangle is recomputed with kit::controlRect at scale 1.0. Each text box must be
        // centred, use 20.25 pt, start empty and take its text colour from the control's BGR fore
        // colour.
        const kit::Control& control = board::finaleControls[i];
        const QString name = QString::fromUtf8(control.name.data(), control.name.size());
        QCOMPARE(builtOrder[i], name);
        auto* widget = window.findChild<QWidget*>(name);
        QCOMPARE(widget->geometry(), kit::controlRect(control, 1.0));
        if (control.kind == kit::ControlKind::TextBox) {
            auto* box = qobject_cast<QLineEdit*>(widget);
            QVERIFY(box);
            QCOMPARE(box->alignment(), Qt::AlignCenter);
            QCOMPARE(box->font().pointSizeF(), 20.25);
            QCOMPARE(box->palette().color(QPalette::Text), kit::colourFromBgr(*control.foreColour));
            QVERIFY(box->text().isEmpty());
        }
        if (control.kind == kit::ControlKind::Button) {
            auto* button = qobject_cast<QPushButton*>(widget);
            QCOMPARE(button->text(),
                     QString::fromUtf8(control.caption->data(), control.caption->size()));
            // A button is a kit::ColourButton exactly when its style is Graphical, and its face
            // then comes from the BGR back colour.
            auto* graphical = dynamic_cast<kit::ColourButton*>(button);
            QCOMPARE(graphical != nullptr, control.style == kit::ButtonStyle::Graphical);
            if (graphical)
                QCOMPARE(graphical->face(), kit::colourFromBgr(*control.backColour));
        }
    }
    // Concrete spot checks, so an error shared by the table and colourFromBgr would still show:
    // Text2 is dark blue, Text1 blue, Command6's face (0, 0xC0, 0xC0), and Label1 is 36 pt white.
    QCOMPARE(window.control<QLineEdit>(control::Text2)->palette().color(QPalette::Text),
             darkBlueText);
    QCOMPARE(window.control<QLineEdit>(control::Text1)->palette().color(QPalette::Text), blueText);
    QCOMPARE(
        dynamic_cast<kit::ColourButton*>(window.control<QPushButton>(control::Command6))->face(),
        QColor(0, 0xC0, 0xC0));
    QCOMPARE(window.control<QLabel>(control::Label1)->font().pointSizeF(), 36.0);
    QCOMPARE(window.control<QLabel>(control::Label1)->palette().color(QPalette::WindowText),
             QColor(Qt::white));
}

// Activating the window puts focus on Command1. The next 36 Tab presses follow tab indices through
// the 23 text boxes and 13 buttons, never stopping on a label, and the last press wraps back to
// Command1.
void TestFinale::tabMovesFocusByTabIndex() {
    kit::FormWindow& window = *m_board->window;
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.control<QPushButton>(control::Command1));
    QStringList visited;
    for (int press = 0; press < 36; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    const QStringList expected{
        u"Text1"_s,     u"Text2"_s,  u"Text3"_s,    u"Command2"_s,  u"Text4"_s,    u"Text5"_s,
        u"Command3"_s,  u"Text6"_s,  u"Text7"_s,    u"Command4"_s,  u"Text8"_s,    u"Text9"_s,
        u"Command5"_s,  u"Text10"_s, u"Command6"_s, u"Text11"_s,    u"Command7"_s, u"Text12"_s,
        u"Command8"_s,  u"Text13"_s, u"Text14"_s,   u"Command9"_s,  u"Text15"_s,   u"Text16"_s,
        u"Command10"_s, u"Text17"_s, u"Text18"_s,   u"Command11"_s, u"Text19"_s,   u"Text20"_s,
        u"Command12"_s, u"Text21"_s, u"Text22"_s,   u"Command13"_s, u"Text23"_s,   u"Command1"_s};
    QCOMPARE(visited, expected);
}

// Each button and label caption is laid out in its own font, and a sample of answers in Text1's
// font. Every glyph run must come from the kit's family, so no letter may fall back to another
// font.
void TestFinale::everyLetterOnTheBoardComesFromTheKitFace() {
    // Captions in their own fonts, and the answers as the boxes draw them.
    QList<QPair<QString, QFont>> texts;
    for (QObject* child : m_board->window->children()) {
        if (auto* button = qobject_cast<QPushButton*>(child))
            texts.append({button->text(), button->font()});
        if (auto* label = qobject_cast<QLabel*>(child))
            texts.append({label->text(), label->font()});
    }
    texts.append({u"Пульку и Бульку голубая шляпа желтые брюки Шурупчик не знаю"_s,
                  m_board->box("Text1")->font()});
    for (const auto& [text, font] : texts) {
        // Blank captions give no glyphs to check.
        if (text.trimmed().isEmpty())
            continue;
        // One line with no width set is enough to shape the text; glyphRuns then reports the raw
        // font used for each run.
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            QCOMPARE(run.rawFont().familyName(), kit::kitFontFamily());
    }
}

void TestFinale::screenReaderNamesEveryControl() {
    kit_test::checkAccessibleControls(*m_board->window);
}

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
KIT_TEST_MAIN(TestFinale)
#include "tst_finale.moc"
