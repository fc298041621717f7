// An evening on a scoreboard from the keyboard: a new show where no "a.txt" lies yet or with
// Ctrl+N, Enter from box to box, totals that follow the file, and the help of F1.

#include "scoreboard/scoreboard_controls.h"
#include "scoreboard/scoreboard_forms.h"
#include "scoreboard_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <cfenv>

using namespace Qt::Literals::StringLiterals;
namespace control = scoreboard::control;

namespace {

// Shorthand that hands the key straight to the fixture's press, so each test can press a key on
// any widget; modifiers default to none.
void press(QWidget* where, int key, Qt::KeyboardModifiers modifiers = {}) {
    ScoreboardWindow::press(where, key, modifiers);
}

// Ctrl+N is delivered to the first team's box, where a user typing points would be;
// ctrlNStartsANewShow checks that the points typed there stay.
void pressCtrlN(const ScoreboardWindow& board) {
    press(board.box("Text1"), Qt::Key_N, Qt::ControlModifier);
}

// The totals on show are read from Text3 and Text4, team 1 then team 2, as one list so a single
// QCOMPARE checks both; two null strings mean no totals are shown yet.
QStringList shown(const ScoreboardWindow& board) {
    return {board.read("Text3"), board.read("Text4")};
}

} // namespace

class TestNewShow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingFileAsksForANewShow_data();
    void missingFileAsksForANewShow();
    void aFileThatComesWhileAskingIsUsedAsItIs();
    void aLinkToNothingIsNoNewShow();
    void ctrlNStartsANewShow_data();
    void ctrlNStartsANewShow();
    void ctrlNIsTakenBackLikeAGame();
    void ctrlNOverNothingToGoBackToCannotBeTakenBack();
    void ctrlNRefusesWhatIsNoFile();
    void enterGoesFromTheFirstTeamToTheSecondAndRecords();
    void enterOnAFailingGameKeepsTheFocus();
    void totalsFollowAnotherScoreboard();
    void totalsFollowOnlyOnceShown();
    void unreadableFileLeavesTheFollowedTotals();
    void totalsFollowWhateverWasComputedBefore();
    void helpNamesTheKeysAndTheFile();
};

// In "after", a null QByteArray means no file may exist, which is not the same as an empty file.
// With «Да», recording 3 and 5 into a new show that starts at 0 and 0 leaves 3 and 5.
void TestNewShow::missingFileAsksForANewShow_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("after"); // null: no file
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("«Да»") << true << QByteArray("3\n5\n") << QStringList{u"3"_s, u"5"_s};
    QTest::newRow("«Нет»") << false << QByteArray() << QStringList{QString(), QString()};
}

void TestNewShow::missingFileAsksForANewShow() {
    QFETCH(bool, yes);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, totals);
    WorkingDirectory directory;
    ScoreboardWindow board(scoreboard::tripleForm);
    // The answer is set before recording, because the question comes up during the record call
    // itself.
    board.answer = yes;

    board.record(u"3"_s, u"5"_s);

    // Exactly one question, naming the absolute path of a.txt, so the user can tell which file
    // would be made.
    QCOMPARE(board.questions.size(), 1);
    const QString question = board.questions.first();
    QVERIFY2(question.contains(QFileInfo(directory.file(u"a.txt"_s)).absoluteFilePath()),
             qPrintable(question));
    QVERIFY2(question.contains(u"Начать новую игру"_s), qPrintable(question));
    // Declining is not an error: neither answer leads to a report.
    QCOMPARE(board.reports, QStringList{});
    QCOMPARE(directory.content(), after);
    QCOMPARE(shown(board), totals);
    // The listing proves that «Нет» leaves no file at all, not even a lock file, and that «Да»
    // leaves a.txt alone.
    QCOMPARE(directory.entries(), after.isNull() ? QStringList{} : QStringList{u"a.txt"_s});
    if (yes) { // the new file is an ordinary one, which every user of the folder may read
        QCOMPARE(QFileInfo(directory.file(u"a.txt"_s)).permissions() & QFile::ReadOther,
                 QFile::ReadOther);
    }
}

// Whatever lies at "a.txt" by the time «Да» is given is played on, never replaced by 0 and 0.
void TestNewShow::aFileThatComesWhileAskingIsUsedAsItIs() {
    WorkingDirectory directory;
    ScoreboardWindow board(scoreboard::tripleForm);
    board.answer = true;
    // This hook writes 10 and 20 while the question is still open. The game then adds to them,
    // 10+3=13 and 20+5=25, instead of starting from 0 and 0.
    board.beforeAnswer = [&directory] { directory.write("10\n20\n"); };

    board.record(u"3"_s, u"5"_s);

    QCOMPARE(directory.content(), QByteArray("13\n25\n"));
    QCOMPARE(shown(board), (QStringList{u"13"_s, u"25"_s}));
    QCOMPARE(board.reports, QStringList{});
}

void TestNewShow::aLinkToNothingIsNoNewShow() {
    WorkingDirectory directory;
    // a.txt becomes a symbolic link to gone.txt, which does not exist. Since something lies at
    // a.txt, no question may be asked; the report names the link, and gone.txt must not be created
    // through it.
    QVERIFY(QFile::link(directory.file(u"gone.txt"_s), directory.file(u"a.txt"_s)));
    ScoreboardWindow board(scoreboard::tripleForm);
    board.answer = true;

    board.record(u"3"_s, u"5"_s);

    QCOMPARE(board.questions, QStringList{});
    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports.first().contains(u"ссылка"_s), qPrintable(board.reports.first()));
    QVERIFY(!QFile::exists(directory.file(u"gone.txt"_s)));
}

// "before" null means no file, while an empty QByteArray means an empty file is there. Every row
// expects the same question.
void TestNewShow::ctrlNStartsANewShow_data() {
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("totals");
    // zeros is what a started show displays; none is the untouched blank display after «Нет».
    const QStringList zeros{u"0"_s, u"0"_s};
    const QStringList none{QString(), QString()};
    // clang-format off
    QTest::newRow("«Да» on totals") << QByteArray("70\n90\n") << true << QByteArray("0\n0\n") << zeros;
    QTest::newRow("«Нет» on totals") << QByteArray("70\n90\n") << false << QByteArray("70\n90\n") << none;
    QTest::newRow("«Да» with no file") << QByteArray() << true << QByteArray("0\n0\n") << zeros;
    QTest::newRow("«Нет» with no file") << QByteArray() << false << QByteArray() << none;
    // The old content is never parsed for a new show. Lines that are no numbers, or bytes that are
    // not text, are replaced by 0 and 0 all the same.
    QTest::newRow("«Да» on lines that are no numbers") << QByteArray("abc\n\xFF\xFE\n") << true << QByteArray("0\n0\n") << zeros;
    QTest::newRow("«Да» on an empty file") << QByteArray("") << true << QByteArray("0\n0\n") << zeros;
    // clang-format on
}

void TestNewShow::ctrlNStartsANewShow() {
    QFETCH(QByteArray, before);
    QFETCH(bool, yes);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, totals);
    WorkingDirectory directory;
    if (!before.isNull())
        directory.write(before);
    ScoreboardWindow board(scoreboard::wrongForm);
    // The key presses below need a shown, active window. Tests that only call record skip this
    // step.
    QVERIFY(board.showActive());
    board.type(u"4"_s, u"6"_s);
    board.answer = yes;

    pressCtrlN(board);

    // The question text is the same whether or not a file exists, and it is checked in full.
    QCOMPARE(board.questions, QStringList{u"Начать новую игру? Итоги в a.txt станут 0 и 0."_s});
    QCOMPARE(board.reports, QStringList{});
    QCOMPARE(directory.content(), after);
    QCOMPARE(shown(board), totals);
    // Ctrl+N does not record the typed 4 and 6 as a game.
    QCOMPARE(board.read("Text1"), u"4"_s); // the typed points stay
    QCOMPARE(board.read("Text2"), u"6"_s);
    QCOMPARE(directory.entries(), after.isNull() ? QStringList{} : QStringList{u"a.txt"_s});
}

// Ctrl+Z after a new show puts back 70 and 90. The next game of 1 and 1 then yields 71 and 91,
// proving the restored totals are the ones in use.
void TestNewShow::ctrlNIsTakenBackLikeAGame() {
    WorkingDirectory directory;
    directory.write("70\n90\n");
    ScoreboardWindow board(scoreboard::tripleForm);
    QVERIFY(board.showActive());
    board.answer = true;
    pressCtrlN(board);
    QCOMPARE(directory.content(), QByteArray("0\n0\n"));

    board.pressCtrlZ();

    QCOMPARE(directory.content(), QByteArray("70\n90\n"));
    QCOMPARE(shown(board), (QStringList{u"70"_s, u"90"_s}));
    QCOMPARE(board.reports, QStringList{});
    // and the game after the take-back adds to the old totals again
    board.record(u"1"_s, u"1"_s);
    QCOMPARE(directory.content(), QByteArray("71\n91\n"));
}

// With no file before the new show, there is nothing to restore. The take-back leaves 0 and 0 and
// reports that it cannot be done.
void TestNewShow::ctrlNOverNothingToGoBackToCannotBeTakenBack() {
    WorkingDirectory directory;
    ScoreboardWindow board(scoreboard::tripleForm);
    QVERIFY(board.showActive());
    board.answer = true;
    pressCtrlN(board);

    board.pressCtrlZ();

    QCOMPARE(directory.content(), QByteArray("0\n0\n"));
    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports.first().contains(u"Новую игру отменить нельзя"_s),
             qPrintable(board.reports.first()));
}

void TestNewShow::ctrlNRefusesWhatIsNoFile() {
    WorkingDirectory directory;
    // A folder named a.txt: Ctrl+N must report it as a folder, leave it in place, and show no
    // totals.
    QVERIFY(QDir(directory.path()).mkdir(u"a.txt"_s));
    ScoreboardWindow board(scoreboard::tripleForm);
    QVERIFY(board.showActive());
    board.answer = true;

    pressCtrlN(board);

    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports.first().contains(u"папка"_s), qPrintable(board.reports.first()));
    QVERIFY(QFileInfo(directory.file(u"a.txt"_s)).isDir());
    QCOMPARE(shown(board), (QStringList{QString(), QString()}));
}

void TestNewShow::enterGoesFromTheFirstTeamToTheSecondAndRecords() {
    WorkingDirectory directory;
    directory.write("10\n20\n");
    ScoreboardWindow board(scoreboard::doubleForm);
    QVERIFY(board.showActive());
    board.type(u"3"_s, u"5"_s);

    // The first Enter only moves focus to the second team's box; the file keeps 10 and 20, so no
    // half game is recorded.
    press(board.box("Text1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), board.box("Text2"));
    QCOMPARE(directory.content(), QByteArray("10\n20\n")); // no half game on the first Enter

    // Enter on the keypad, which carries KeypadModifier, counts as Enter too.
    QTest::keyClick(board.box("Text2"), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(directory.content(), QByteArray("13\n25\n"));
    QCOMPARE(shown(board), (QStringList{u"13"_s, u"25"_s}));
    QCOMPARE(QApplication::focusWidget(), board.box("Text1")); // ready for the next game

    // Enter on the focused button is its click
    press(board.window->control<QPushButton>(control::Command1), Qt::Key_Return);
    QCOMPARE(directory.content(), QByteArray("16\n30\n"));
    QCOMPARE(board.reports, QStringList{});
}

void TestNewShow::enterOnAFailingGameKeepsTheFocus() {
    WorkingDirectory directory;
    directory.write("10\n20\n");
    ScoreboardWindow board(scoreboard::tripleForm);
    QVERIFY(board.showActive());
    // "пять" is a word, not a number. The report quotes it in «», the file keeps its totals, and
    // focus stays in Text2 so the user can correct it.
    board.type(u"3"_s, u"пять"_s);

    press(board.box("Text2"), Qt::Key_Return);

    QCOMPARE(board.reports.size(), 1);
    QVERIFY2(board.reports.first().contains(u"«пять»"_s), qPrintable(board.reports.first()));
    QCOMPARE(directory.content(), QByteArray("10\n20\n"));
    QCOMPARE(QApplication::focusWidget(), board.box("Text2"));
}

void TestNewShow::totalsFollowAnotherScoreboard() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    ScoreboardWindow idle(scoreboard::tripleForm);
    ScoreboardWindow playing(scoreboard::wrongForm);
    // idle records a game first, because only a board that has shown totals follows the file (see
    // totalsFollowOnlyOnceShown).
    idle.record(u"1"_s, u"2"_s);
    QCOMPARE(shown(idle), (QStringList{u"1"_s, u"2"_s}));

    playing.record(u"10"_s, u"20"_s);
    QTRY_COMPARE(shown(idle), (QStringList{u"11"_s, u"22"_s})); // within QTRY's 5 s, by the timer

    playing.answer = true;
    QVERIFY(playing.showActive());
    pressCtrlN(playing);
    // look() is called directly here instead of waiting for the timer, so the 0 and 0 of the new
    // show, and then the restored 11 and 22, are seen at once.
    idle.scoreboard->follower().look();
    QCOMPARE(shown(idle), (QStringList{u"0"_s, u"0"_s}));

    playing.pressCtrlZ();
    idle.scoreboard->follower().look();
    QCOMPARE(shown(idle), (QStringList{u"11"_s, u"22"_s}));
    QCOMPARE(idle.reports + playing.reports, QStringList{});
}

void TestNewShow::totalsFollowOnlyOnceShown() {
    WorkingDirectory directory;
    directory.write("0\n0\n");
    ScoreboardWindow idle(scoreboard::tripleForm);
    ScoreboardWindow playing(scoreboard::doubleForm);
    // idle never records, so neither a direct look() nor waiting two follow intervals may put the
    // 10 and 20 of playing on its display.
    playing.record(u"10"_s, u"20"_s);
    idle.scoreboard->follower().look();
    QTest::qWait(2 * int(totals::TotalsFollower::interval.count()));
    QCOMPARE(shown(idle), (QStringList{QString(), QString()}));
}

void TestNewShow::unreadableFileLeavesTheFollowedTotals() {
    WorkingDirectory directory;
    directory.write("5\n6\n");
    ScoreboardWindow idle(scoreboard::tripleForm);
    idle.record(u"0"_s, u"0"_s);
    // The file now holds a line that is no number. The look keeps the last good totals, 5 and 6,
    // and raises no report; once the file is put right, it is followed again.
    directory.write("пять\n6\n"); // a hand edit

    idle.scoreboard->follower().look();
    QCOMPARE(shown(idle), (QStringList{u"5"_s, u"6"_s}));
    QCOMPARE(idle.reports, QStringList{});

    directory.write("7\n8\n"); // put right
    idle.scoreboard->follower().look();
    QCOMPARE(shown(idle), (QStringList{u"7"_s, u"8"_s}));
}

// An overflow raised by anything else in the program (a picture scaled, a layout computed)
// leaves the processor's flag set; the totals are followed all the same.
void TestNewShow::totalsFollowWhateverWasComputedBefore() {
    WorkingDirectory directory;
    directory.write("1\n2\n");
    ScoreboardWindow idle(scoreboard::tripleForm);
    idle.record(u"0"_s, u"0"_s);
    directory.write("30\n40\n"); // another scoreboard's game

    // The floating-point flags are left set before the look. Reading the totals must not depend on
    // them being clear, so 30 and 40 still appear with no report.
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID);
    idle.scoreboard->follower().look();
    QCOMPARE(shown(idle), (QStringList{u"30"_s, u"40"_s}));
    QCOMPARE(idle.reports, QStringList{});
}

void TestNewShow::helpNamesTheKeysAndTheFile() {
    WorkingDirectory directory;
    ScoreboardWindow board(scoreboard::tripleForm);
    QVERIFY(board.showActive());

    // F1 is captured into shownHelp rather than shown to a user. The help must name every key and
    // the absolute path of a.txt, and must create no file.
    press(board.box("Text1"), Qt::Key_F1);

    QCOMPARE(board.shownHelp.size(), 1);
    const QString help = board.shownHelp.first();
    for (const QString& words : {u"Ctrl+N"_s, u"Ctrl+Z"_s, u"Enter"_s, u"F11"_s, u"F1"_s,
                                 QFileInfo(directory.file(u"a.txt"_s)).absoluteFilePath()})
        QVERIFY2(help.contains(words), qPrintable(words + u" is not in:\n"_s + help));
    QCOMPARE(directory.entries(), QStringList{}); // help makes no file
}

KIT_TEST_MAIN(TestNewShow)
#include "tst_new_show.moc"
