// The board of a show evening from the keyboard, in both programs that play it (every case runs
// on finale's data and on big's): Enter through a player's answers, Ctrl+N for the next pair of
// players, and the help of F1.

#include "board/board_controls.h"
#include "board_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
namespace control = board::control;

namespace {

// The data of the program that the running case plays.
const board::BoardData& playedData() {
    QFETCH_GLOBAL(const board::BoardData*, program);
    return *program;
}

const char* const answerBoxes[] = {"Text1",  "Text3",  "Text5",  "Text7",  "Text9",
                                   "Text13", "Text14", "Text16", "Text18", "Text20"};

// The first spelling of the top answer of question `question`.
QString topAnswer(const BoardFixture& board, int question) {
    return board.board->tables()[std::size_t(question)].answers.front().spellings.front();
}

// What a person sees of every text box: its text, its text colour and whether it has typing to
// undo.
QStringList boxesOf(const BoardFixture& board) {
    QStringList boxes;
    for (const QLineEdit* box : board.window->findChildren<QLineEdit*>())
        boxes << u"%1 «%2» %3 %4"_s
                     .arg(box->objectName(), box->text(),
                          box->palette().color(QPalette::Text).name())
                     .arg(box->isUndoAvailable());
    boxes.sort();
    return boxes;
}

QImage grabOf(const BoardFixture& board) {
    QApplication::processEvents();
    return board.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A host's answers file of that content in `folder`, loaded as the board's keys load one.
QString loadAnswers(const BoardFixture& board, const QTemporaryDir& folder,
                    const QByteArray& content) {
    QFile file(folder.filePath(u"ours.csv"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the test's answers file");
    file.close();
    board.window->perform([&] { board.board->loadAnswers(file.fileName()); });
    return file.fileName();
}

void press(QWidget* where, int key, Qt::KeyboardModifiers modifiers = {}) {
    where->setFocus();
    QTest::keyClick(where, Qt::Key(key), modifiers);
}

} // namespace

class TestBoardKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void initTestCase();
    void enterPlaysTheRowAndGoesOn_data();
    void enterPlaysTheRowAndGoesOn();
    void enterOnTotalButtonTotals();
    void newPairGivesTheBoardAsItOpens();
    void newPairKeepsTheHostsAnswers();
    void answeringNoKeepsTheBoard();
    void helpNamesTheKeysAndTheAnswers();
};

void TestBoardKeys::initTestCase_data() {
    addBoardRows();
}

void TestBoardKeys::initTestCase() {
    QApplication::setCursorFlashTime(0); // a steady cursor: grabs do not depend on a blink
}

void TestBoardKeys::enterPlaysTheRowAndGoesOn_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pointsBox");
    QTest::addColumn<QString>("next");
    const char* const pointsBoxes[] = {"Text2",  "Text4",  "Text6",  "Text8",  "Text10",
                                       "Text12", "Text15", "Text17", "Text19", "Text21"};
    const char* const nextStops[] = {"Text3",  "Text5",  "Text7",  "Text9",  "Command6",
                                     "Text14", "Text16", "Text18", "Text20", "Command13"};
    for (int row = 0; row < 10; ++row)
        QTest::addRow("row %d", row + 1)
            << row << QString::fromLatin1(pointsBoxes[row]) << QString::fromLatin1(nextStops[row]);
}

void TestBoardKeys::enterPlaysTheRowAndGoesOn() {
    QFETCH(int, row);
    QFETCH(QString, pointsBox);
    QFETCH(QString, next);
    BoardFixture board(playedData());
    QVERIFY(board.showActive());
    const char* answerBox = answerBoxes[row];
    board.type(answerBox, topAnswer(board, row % 5));

    press(board.box(answerBox), Qt::Key_Return);

    const QString points = board.board->tables()[std::size_t(row % 5)].answers.front().points;
    QCOMPARE(board.read(pointsBox.toLatin1().constData()), points);
    QCOMPARE(board.board->answer(row).textValue(), topAnswer(board, row % 5));
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    QCOMPARE(board.reports, QStringList{});
}

// The last Enter of a player's column leads to "Итог", which Enter then presses.
void TestBoardKeys::enterOnTotalButtonTotals() {
    BoardFixture board(playedData());
    QVERIFY(board.showActive());
    for (int row = 0; row < 5; ++row) {
        board.type(answerBoxes[row], topAnswer(board, row));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), board.window->control<QPushButton>(control::Command6));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    int sum = 0;
    for (int row = 0; row < 5; ++row)
        sum += board.board->tables()[std::size_t(row)].answers.front().points.toInt();
    QCOMPARE(board.read("Text11"), QString::number(sum));
    QCOMPARE(board.reports, QStringList{});
}

void TestBoardKeys::newPairGivesTheBoardAsItOpens() {
    BoardFixture opened(playedData());
    BoardFixture played(playedData());
    QVERIFY(played.showActive());
    // A round as the host plays it: every row, both totals, the first column hidden, a typo.
    for (int row = 0; row < 10; ++row) {
        played.type(answerBoxes[row], topAnswer(played, row % 5));
        QTest::keyClick(played.box(answerBoxes[row]), Qt::Key_Return);
    }
    for (const char* button : {"Command6", "Command13", "Command7"})
        played.click(button);
    played.type("Text23", u"опечатка"_s);
    QVERIFY(boxesOf(played) != boxesOf(opened));
    played.answer = true;

    press(played.box("Text12"), Qt::Key_N, Qt::ControlModifier);

    QCOMPARE(played.questions, QStringList{u"Очистить доску для новой пары игроков?"_s});
    QCOMPARE(boxesOf(played), boxesOf(opened));
    for (int row = 0; row < 10; ++row)
        QVERIFY(played.board->answer(row).isEmpty());
    QVERIFY(played.board->playerTotal1().isEmpty());
    QCOMPARE(played.board->playerTotal2(), std::int16_t(0));
    QCOMPARE(QApplication::focusWidget(), played.box("Text1"));
    played.box("Text1")->clearFocus(); // a grab shows no focus: the other window has none
    QCOMPARE(grabOf(played), grabOf(opened));

    // The first totals after it are as the first ever: the grand total before any first "Итог".
    for (BoardFixture* board : {&opened, &played}) {
        board->type("Text12", u"7"_s);
        board->click("Command13");
    }
    QCOMPARE(played.read("Text23"), opened.read("Text23"));
    QCOMPARE(played.reports + opened.reports, QStringList{});
}

void TestBoardKeys::newPairKeepsTheHostsAnswers() {
    QTemporaryDir folder;
    BoardFixture board(playedData());
    QVERIFY(board.showActive());
    loadAnswers(board, folder, "вопрос;ответ;очки\n1;Гуньку;99\n");
    const answers::BoardTables tables = board.board->tables();
    const QString title = board.window->windowTitle();
    board.answer = true;

    press(board.box("Text1"), Qt::Key_N, Qt::ControlModifier);
    board.type("Text1", u"гуньку"_s);
    QTest::keyClick(board.box("Text1"), Qt::Key_Return);

    QVERIFY(board.board->tables() == tables);
    QCOMPARE(board.window->windowTitle(), title);
    QCOMPARE(board.read("Text2"), u"99"_s);
    QCOMPARE(board.reports, QStringList{});
}

void TestBoardKeys::answeringNoKeepsTheBoard() {
    BoardFixture board(playedData());
    QVERIFY(board.showActive());
    board.type("Text1", topAnswer(board, 0));
    board.click("Command1");
    board.click("Command7");
    const QStringList before = boxesOf(board);

    press(board.box("Text5"), Qt::Key_N, Qt::ControlModifier);

    QCOMPARE(board.questions.size(), 1);
    QCOMPARE(boxesOf(board), before);
    QCOMPARE(board.board->answer(0).textValue(), topAnswer(board, 0));
}

void TestBoardKeys::helpNamesTheKeysAndTheAnswers() {
    QTemporaryDir folder;
    BoardFixture board(playedData());
    QVERIFY(board.showActive());

    press(board.box("Text1"), Qt::Key_F1);
    const QString file = loadAnswers(board, folder, "1;Гуньку;99\n");
    press(board.box("Text1"), Qt::Key_F1);

    QCOMPARE(board.shownHelp.size(), 2);
    for (const QString& help : board.shownHelp)
        for (const QString& words : {u"Enter"_s, u"Ctrl+N"_s, u"Ctrl+O"_s, u"F5"_s, u"F11"_s})
            QVERIFY2(help.contains(words), qPrintable(words + u" is not in:\n"_s + help));
    QVERIFY2(board.shownHelp[0].contains(u"встроенные таблицы"_s), qPrintable(board.shownHelp[0]));
    QVERIFY2(board.shownHelp[1].contains(file), qPrintable(board.shownHelp[1]));
}

KIT_TEST_MAIN(TestBoardKeys)
#include "tst_board_keys.moc"
