#include "accessibility_check.h"
#include "board/board_controls.h"
#include "board_fixture.h"
#include "forms/colour_button.h"

#include <QLabel>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
namespace control = board::control;

namespace {

const char* const answerBoxes[] = {"Text1",  "Text3",  "Text5",  "Text7",  "Text9",
                                   "Text13", "Text14", "Text16", "Text18", "Text20"};
const char* const rowButtons[] = {"Command1", "Command2", "Command3",  "Command4",  "Command5",
                                  "Command8", "Command9", "Command10", "Command11", "Command12"};
const char* const pointsBoxes[] = {"Text2",  "Text4",  "Text6",  "Text8",  "Text10",
                                   "Text12", "Text15", "Text17", "Text19", "Text21"};

const QColor blueText(0, 0, 0xFF);
const QColor darkBlueText(0, 0, 0xC0);
const QColor titleBarNavy(0, 0, 0x80);

} // namespace

class TestBig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyRowScoresFromTheFoodTable_data();
    void everyRowScoresFromTheFoodTable();
    void pureeInEveryRowTotals10And20();
    void hidingWhitensWhateverColourABoxHad();
    void windowDiffersFromFinaleInTenControls();
    void screenReaderNamesEveryControl();
    void noControlOverlapsAnotherOrLeavesTheWindow();
    void oneQuestionFilePlaysEveryRow();

private:
    std::unique_ptr<BoardFixture> m_board;
};

void TestBig::init() {
    m_board = std::make_unique<BoardFixture>(board::big());
}

void TestBig::cleanup() {
    m_board.reset();
}

void TestBig::everyRowScoresFromTheFoodTable_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("points");
    const QList<std::tuple<int, QString, QString>> cases{
        {0, u"суп"_s, u"1"_s},   {9, u"компот"_s, u"2"_s},  {5, u"чай"_s, u"2"_s},
        {2, u"сок"_s, u"1"_s},   {7, u"кисель"_s, u"1"_s},  {4, u"пюре"_s, u"2"_s},
        {3, u"Суп"_s, u"0"_s},   {8, u"СУП"_s, u"0"_s},     {1, u" суп"_s, u"0"_s},
        {6, u"суп "_s, u"0"_s},  {4, u"пюрё"_s, u"0"_s},    {0, u"Гуньку"_s, u"0"_s},
        {3, u"труба"_s, u"0"_s}, {6, u"не знаю"_s, u"0"_s}, {2, QString(), u"0"_s}};
    for (const auto& [row, answer, points] : cases)
        QTest::addRow("%s in row %d", qPrintable(answer), row + 1) << row << answer << points;
}

void TestBig::everyRowScoresFromTheFoodTable() {
    QFETCH(int, row);
    QFETCH(QString, answer);
    QFETCH(QString, points);
    m_board->type(answerBoxes[row], answer);
    m_board->click(rowButtons[row]);
    QCOMPARE(m_board->read(pointsBoxes[row]), points);
    QCOMPARE(m_board->read(answerBoxes[row]), answer);
}

void TestBig::pureeInEveryRowTotals10And20() {
    for (int row = 0; row < 10; ++row) {
        m_board->type(answerBoxes[row], u"пюре"_s);
        m_board->click(rowButtons[row]);
    }
    m_board->click("Command6");
    m_board->click("Command13");
    QCOMPARE(m_board->read("Text11"), u"10"_s);
    QCOMPARE(m_board->read("Text22"), u"10"_s);
    QCOMPARE(m_board->read("Text23"), u"20"_s);
    QVERIFY(m_board->reports.isEmpty());
}

void TestBig::hidingWhitensWhateverColourABoxHad() {
    QCOMPARE(m_board->box("Text1")->palette().color(QPalette::Text), blueText);
    QCOMPARE(m_board->box("Text3")->palette().color(QPalette::Text), darkBlueText);
    QCOMPARE(m_board->box("Text5")->palette().color(QPalette::Text), titleBarNavy);
    QCOMPARE(m_board->box("Text2")->palette().color(QPalette::Text), darkBlueText);
    m_board->click("Command7");
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8",
                            "Text9", "Text10"})
        QCOMPARE(m_board->box(box)->palette().color(QPalette::Text), QColor(Qt::white));
    for (const char* box : {"Text11", "Text22", "Text23"})
        QCOMPARE(m_board->box(box)->palette().color(QPalette::Text), darkBlueText);
    QCOMPARE(m_board->box("Text13")->palette().color(QPalette::Text), blueText);
}

void TestBig::windowDiffersFromFinaleInTenControls() {
    kit::FormWindow& window = *m_board->window;
    QCOMPARE(window.windowTitle(), u"Большая игра"_s);
    QCOMPARE(window.size(), QSize(1016, 734));
    QCOMPARE(m_board->box("Text23")->geometry(), QRect(464, 552, 105, 51));
    QCOMPARE(window.control<QPushButton>(control::Command7)->geometry(), QRect(368, 560, 57, 33));
    QCOMPARE(window.control<QPushButton>(control::Command7)->text(), u"очистка"_s);
    for (const kit::ControlName total : {control::Command6, control::Command13}) {
        auto* button = dynamic_cast<kit::ColourButton*>(window.control<QPushButton>(total));
        QVERIFY(button);
        QCOMPARE(button->face(), QColor(0, 0, 0xFF));
        QCOMPARE(button->text(), u"Итог"_s);
    }
    // As in finale: places of the unchanged controls, the second player's colours.
    QCOMPARE(m_board->box("Text11")->geometry(), QRect(432, 488, 73, 51));
    QCOMPARE(m_board->box("Text1")->geometry(), QRect(152, 96, 209, 57));
    QCOMPARE(m_board->box("Text20")->palette().color(QPalette::Text), blueText);
    QCOMPARE(m_board->box("Text21")->palette().color(QPalette::Text), darkBlueText);
    QVERIFY(window.control<QLabel>(control::Image1)->movie());
    QCOMPARE(window.control<QLabel>(control::Label1)->text(), u"Большая игра"_s);
}

void TestBig::noControlOverlapsAnotherOrLeavesTheWindow() {
    const QRect client(QPoint(0, 0), m_board->window->size());
    QList<QWidget*> controls;
    for (QObject* child : m_board->window->children())
        if (child->isWidgetType())
            controls << static_cast<QWidget*>(child);
    QCOMPARE(controls.size(), 40); // its 39 controls and the clock the kit adds under them
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QVERIFY(client.contains(controls[i]->geometry()));
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            QVERIFY2(
                !controls[i]->geometry().intersects(controls[j]->geometry()),
                qPrintable(controls[i]->objectName() + u" and "_s + controls[j]->objectName()));
    }
}

void TestBig::screenReaderNamesEveryControl() {
    kit_test::checkAccessibleControls(*m_board->window);
}

// A file of question 1 only gives its table to all ten rows, as the food table does.
void TestBig::oneQuestionFilePlaysEveryRow() {
    QTemporaryDir folder;
    QFile file(folder.filePath(u"обед.csv"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("вопрос;ответ;очки\n1;суп / борщ;5\n1;компот;3\n") > 0);
    file.close();
    m_board->window->perform([&] { m_board->board->loadAnswers(file.fileName()); });
    QCOMPARE(m_board->reports, QStringList());
    for (int row = 0; row < 10; ++row) {
        m_board->type(answerBoxes[row], row % 2 ? u"Борщ"_s : u"суп"_s);
        m_board->click(rowButtons[row]);
        QCOMPARE(m_board->read(pointsBoxes[row]), u"5"_s);
    }
    m_board->type("Text20", u"чай"_s); // in the food table, not in the file
    m_board->click("Command12");
    QCOMPARE(m_board->read("Text21"), u"0"_s);
}

KIT_TEST_MAIN(TestBig)
#include "tst_big.moc"
