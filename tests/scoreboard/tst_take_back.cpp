// Ctrl+Z on a scoreboard: the last game that this window recorded is taken back, once, and only
// while "a.txt" is still the very file that this game wrote.

#include "scoreboard/scoreboard_controls.h"
#include "scoreboard/scoreboard_forms.h"
#include "scoreboard_fixture.h"

#include <QApplication>
#include <QThread>
#include <functional>

using namespace Qt::Literals::StringLiterals;
namespace control = scoreboard::control;

namespace {

using Change = std::function<void(const WorkingDirectory&)>;

// A key where the keyboard's focus is, as the host presses it.
void pressHere(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// Types where the keyboard's focus is.
void typeHere(const QString& text) {
    kit_test::typeText(QApplication::focusWidget(), text);
}

} // namespace

class TestTakeBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lastGameIsTakenBackOnce();
    void nothingRecordedNothingToTakeBack();
    void typingInABoxIsUndoneFirst();
    void ctrlZRightAfterAKeyboardActionTakesItBack();
    void fileChangedSinceIsLeftAlone_data();
    void fileChangedSinceIsLeftAlone();
};

void TestTakeBack::lastGameIsTakenBackOnce() {
    WorkingDirectory directory;
    directory.write("10\n20\n");
    ScoreboardWindow board(scoreboard::doubleForm);
    QVERIFY(board.showActive());
    board.record(u"3"_s, u"4"_s);
    board.record(u"5"_s, u"6"_s);
    QCOMPARE(directory.content(), QByteArray("18\n30\n"));

    board.pressCtrlZ();
    QCOMPARE(directory.content(), QByteArray("13\n24\n"));
    QCOMPARE(board.read("Text3"), u"13"_s);
    QCOMPARE(board.read("Text4"), u"24"_s);
    QCOMPARE(board.read("Text1"), u"5"_s); // the typed points stay
    QCOMPARE(board.read("Text2"), u"6"_s);
    QVERIFY(board.reports.isEmpty());
    QCOMPARE(directory.entries(), QStringList{u"a.txt"_s}); // no temporary file, no lock left

    // One level only: the game before it stays.
    board.pressCtrlZ();
    QCOMPARE(directory.content(), QByteArray("13\n24\n"));
    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports[0].startsWith(u"Отменять нечего"_s), qPrintable(board.reports[0]));

    // The same points recorded again are a new game, which can be taken back in its turn.
    QTest::mouseClick(board.window->control<QPushButton>(control::Command1), Qt::LeftButton);
    QCOMPARE(directory.content(), QByteArray("18\n30\n"));
    board.pressCtrlZ();
    QCOMPARE(directory.content(), QByteArray("13\n24\n"));
    QCOMPARE(board.reports.size(), 1);
}

void TestTakeBack::nothingRecordedNothingToTakeBack() {
    WorkingDirectory directory;
    directory.write("10\n20\n");
    ScoreboardWindow board(scoreboard::tripleForm);
    QVERIFY(board.showActive());
    board.pressCtrlZ();
    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports[0].startsWith(u"Отменять нечего"_s), qPrintable(board.reports[0]));
    QCOMPARE(directory.content(), QByteArray("10\n20\n"));
    QCOMPARE(board.read("Text3"), QString());

    // A click that failed recorded nothing either.
    directory.write("10\nдесять\n");
    board.record(u"1"_s, u"1"_s);
    QCOMPARE(board.reports.size(), 2);
    board.pressCtrlZ();
    QCOMPARE(board.reports.size(), 3);
    QVERIFY(board.reports[2].startsWith(u"Отменять нечего"_s));
    QCOMPARE(directory.content(), QByteArray("10\nдесять\n"));
}

// Ctrl+Z in a box with typing to undo is the box's own; the game stays until the box has none.
void TestTakeBack::typingInABoxIsUndoneFirst() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    ScoreboardWindow board(scoreboard::wrongForm);
    QVERIFY(board.showActive());
    board.record(u"3"_s, u"4"_s);
    QLineEdit* points = board.box("Text1");
    points->setFocus();
    points->end(false);
    kit_test::typeText(points, u"7"_s);
    QCOMPARE(board.read("Text1"), u"37"_s);
    ScoreboardWindow::press(points, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(board.read("Text1") != u"37"_s);
    QCOMPARE(directory.content(), QByteArray("3\n4\n"));
    while (points->isUndoAvailable())
        ScoreboardWindow::press(points, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(directory.content(), QByteArray("3\n4\n"));
    ScoreboardWindow::press(points, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(directory.content(), QByteArray("0\n0\n"));
    QVERIFY(board.reports.isEmpty());
}

// A game recorded with Enter, and a new show answered «Да», are taken back by the next Ctrl+Z,
// wherever the focus went; the points typed for them stay in their boxes. (Alt+Д itself is
// pressed in the evening's end-to-end test.)
void TestTakeBack::ctrlZRightAfterAKeyboardActionTakesItBack() {
    WorkingDirectory directory;
    directory.write("10\n20\n");
    ScoreboardWindow board(scoreboard::tripleForm);
    board.answer = true;
    QVERIFY(board.showActive());
    board.box("Text1")->setFocus();
    typeHere(u"3"_s);
    pressHere(Qt::Key_Return);
    typeHere(u"4"_s);
    pressHere(Qt::Key_Return);
    QCOMPARE(directory.content(), QByteArray("13\n24\n"));

    pressHere(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(directory.content(), QByteArray("10\n20\n"));
    QCOMPARE(board.read("Text3"), u"10"_s);
    QCOMPARE(board.read("Text4"), u"20"_s);
    QCOMPARE(board.read("Text1"), u"3"_s);
    QCOMPARE(board.read("Text2"), u"4"_s);

    pressHere(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(directory.content(), QByteArray("0\n0\n"));
    pressHere(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(directory.content(), QByteArray("10\n20\n"));
    QCOMPARE(board.read("Text1"), u"3"_s);
    QCOMPARE(board.read("Text2"), u"4"_s);
    QCOMPARE(board.reports, QStringList{});
}

void TestTakeBack::fileChangedSinceIsLeftAlone_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("another scoreboard's game") << Change([](const WorkingDirectory&) {
        ScoreboardWindow other(scoreboard::tripleForm);
        other.record(u"1"_s, u"1"_s);
    });
    // The file then holds the very same two lines, but it is another program's file.
    QTest::newRow("another scoreboard's game of no points") << Change([](const WorkingDirectory&) {
        ScoreboardWindow other(scoreboard::tripleForm);
        other.record(u"0"_s, u"0"_s);
    });
    QTest::newRow("a total corrected by hand")
        << Change([](const WorkingDirectory& directory) { directory.write("15\n24\n"); });
    QTest::newRow("a third line added by hand")
        << Change([](const WorkingDirectory& directory) { directory.write("13\n24\nитоги\n"); });
    QTest::newRow("the file removed") << Change(
        [](const WorkingDirectory& directory) { QFile::remove(directory.file(u"a.txt"_s)); });
}

void TestTakeBack::fileChangedSinceIsLeftAlone() {
    QFETCH(Change, change);
    WorkingDirectory directory;
    directory.write("10\n20\n");
    ScoreboardWindow board(scoreboard::doubleForm);
    QVERIFY(board.showActive());
    board.record(u"3"_s, u"4"_s);
    change(directory);
    const QByteArray changed = directory.content();

    board.pressCtrlZ();
    QCOMPARE(directory.content(), changed);
    QCOMPARE(board.read("Text3"), u"13"_s);
    QCOMPARE(board.reports.size(), 1);
    QCOMPARE(board.reports[0],
             u"Последнюю игру нельзя отменить: после неё файл итогов «%1» изменился — его "
             u"записала другая программа или его исправили вручную, и итоги уже включают более "
             u"позднюю игру.\nИтоги не изменились. Чтобы исправить их, запишите игру с "
             u"отрицательными очками."_s.arg(directory.file(u"a.txt"_s)));
}

KIT_TEST_MAIN(TestTakeBack)
#include "tst_take_back.moc"
