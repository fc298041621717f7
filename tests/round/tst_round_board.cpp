// The main rounds' board in a host's window, played from the keyboard as a host plays it: the
// host's box keeps the focus; Enter turns over the place a player named or adds a cross; Alt+N,
// F6, Ctrl+1..3, PgDn and PgUp; what each shows on the form, what a screen reader hears of a
// place, and what the hall may see (the revealed state), never the host's box.
#include "answers/answers_file.h"
#include "forms/hall_view.h"
#include "host/host_window.h"
#include "kit_test.h"
#include "played_round.h"
#include "round/round_board.h"
#include "round/round_form.h"
#include "working_directory.h"

#include <QLineEdit>
#include <QProcess>
#include <QSaveFile>
#include <cfenv>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace round_test;

class TestRoundBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_folder.emplace(); } // each case in a folder of its own, without "a.txt"
    void cleanup() { m_folder.reset(); }
    void opensWithEveryPlaceHidden();
    void enterJudgesWhatWasSaid();
    void keysOfTheHost();
    void withoutQuestionsAKeySaysWhatToDo();
    void aFileNamedAtStartIsPlayedOncePlaced_data();
    void aFileNamedAtStartIsPlayedOncePlaced();
    void theBankGoesToATeamInTheFile_data();
    void theBankGoesToATeamInTheFile();
    void theBankIsGivenOnceAQuestion();
    void banksRacingAScoreboardLoseNothing();
    void noFileAsksToStartAShow_data();
    void noFileAsksToStartAShow();
    void totalsFollowTheFileFromTheStart();
    void ctrlZTakesTheLastBankBack();
    void ctrlZLeavesAFileThatChanged();
    void ctrlNStartsANewShowThatCtrlZTakesBack();
    void aFileIsPlayedAndReadAgain();
    void helpTellsTheKeysAndTheFiles();
    void aBankGoesInWhateverCameBefore_data();
    void aBankGoesInWhateverCameBefore();
    void ctrlZTakesTheActionsBack_data();
    void ctrlZTakesTheActionsBack();
    void aQuestionComesBackAsItStood();
    void f5KeepsWhatDidNotChange();
    void theCribIsTheHostsAlone();

private:
    std::optional<WorkingDirectory> m_folder;
};

void TestRoundBoard::opensWithEveryPlaceHidden() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 2"_s);
    QCOMPARE((QStringList{played.shown("Place1"), played.shown("Place2"), played.shown("Place3"),
                          played.shown("Place4")}),
             (QStringList{u"1"_s, u"2"_s, u"3"_s, QString()}));
    QCOMPARE(played.shown("Points1"), QString());
    QCOMPARE(played.box("Place2")->accessibleName(), u"Ответ 2: закрыт"_s);
    QCOMPARE(played.shown("Bank"), u"0"_s);
    QCOMPARE(played.shown("Multiplier"), u"×1"_s);
    QCOMPARE(played.shown("Crosses"), QString());
    // Questions played outside any action (read at start) reach the hall all the same.
    QCOMPARE(played.revealed("Question"), u"Вопрос 1 из 2"_s);
    QCOMPARE(played.revealed("Place3"), u"3"_s);
    QCOMPARE(played.revealed("Multiplier"), u"×1"_s);
}

void TestRoundBoard::enterJudgesWhatWasSaid() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.say(u"ПОНЧИК"_s);
    QCOMPARE(played.shown("Place2"), u"Пончика"_s);
    QCOMPARE(played.shown("Points2"), u"25"_s);
    QCOMPARE(played.box("Place2")->accessibleName(), u"Ответ 2: Пончика, 25"_s);
    QCOMPARE(played.shown("Bank"), u"25"_s);
    QCOMPARE(played.shown("Said"), QString());
    QCOMPARE(played.revealed("Place2"), u"Пончика"_s);
    QCOMPARE(played.revealed("Bank"), u"25"_s);

    kit_test::typeText(played.box("Said"), u"чай"_s);
    QCOMPARE(played.revealed("Said"), QString()); // typing is the host's
    QTest::keyClick(played.box("Said"), Qt::Key_Return);
    QCOMPARE(played.shown("Crosses"), u"X"_s);
    QCOMPARE(played.revealed("Crosses"), u"X"_s);
    played.say(u"пончика"_s); // said again: nothing for the hall, a word for the host
    QCOMPARE(played.shown("Crosses"), u"X"_s);
    QCOMPARE(played.revealed("Crosses"), u"X"_s);
    QCOMPARE(played.shown("Bank"), u"25"_s);
    QCOMPARE(played.shown("Said"), QString());
    QCOMPARE(played.notice(), u"уже открыт: Пончика"_s);
    QCOMPARE(played.box("Said")->accessibleDescription(), u"уже открыт: Пончика"_s);
    played.press(Qt::Key_F6);
    QCOMPARE(played.notice(), QString()); // until the next action
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    QCOMPARE(played.reports, QStringList{});
}

void TestRoundBoard::keysOfTheHost() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.press(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(played.shown("Place1"), u"Гуньку"_s);
    played.press(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(played.shown("Multiplier"), u"×2"_s);
    QCOMPARE(played.shown("Bank"), u"70"_s);
    played.press(Qt::Key_F6);
    QCOMPARE(played.shown("Crosses"), u"X"_s);
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    for (int press = 2; press <= 4; ++press)
        played.press(Qt::Key_F6);
    QCOMPARE(played.shown("Crosses"), u"X X X"_s); // a fourth press adds nothing
    played.press(Qt::Key_PageDown);
    QCOMPARE(played.shown("Question"), u"Вопрос 2 из 2"_s);
    QCOMPARE(played.shown("Place1"), u"1"_s);
    QCOMPARE(played.shown("Place2"), QString()); // question 2 has one answer
    QCOMPARE(played.shown("Crosses"), QString());
    QCOMPARE(played.shown("Multiplier"), u"×2"_s);
    QCOMPARE(played.revealed("Question"), u"Вопрос 2 из 2"_s);
    played.press(Qt::Key_PageUp); // as it stood
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 2"_s);
    QCOMPARE(played.shown("Place1"), u"Гуньку"_s);
    QCOMPARE(played.shown("Crosses"), u"X X X"_s);
    QCOMPARE(played.shown("Bank"), u"70"_s);
    QCOMPARE(played.revealed("Place1"), u"Гуньку"_s);
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    QCOMPARE(played.reports, QStringList{});
}

void TestRoundBoard::withoutQuestionsAKeySaysWhatToDo() {
    kit::HostWindow host(rounds::roundForm);
    rounds::RoundBoard round(host);
    QStringList reports;
    host.window().setErrorReporter([&reports](const QString& message) { reports << message; });
    host.window().show();
    host.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.window()));
    QCOMPARE(kit_test::child<QLineEdit>(host.window(), "Question")->text(),
             u"Откройте файл вопросов: Ctrl+O"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.first().contains(u"Ctrl+O"_s), qPrintable(reports.first()));
}

void TestRoundBoard::aFileNamedAtStartIsPlayedOncePlaced_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("question"); // the question's box once the window is placed
    QTest::addColumn<int>("messages");
    QTest::newRow("good") << roundFile << u"Вопрос 1 из 2"_s << 0;
    QTest::newRow("refused: a gap between questions")
        << QByteArray("1;Гуньку;35\n3;труба;5\n") << u"Откройте файл вопросов: Ctrl+O"_s << 1;
}

void TestRoundBoard::aFileNamedAtStartIsPlayedOncePlaced() {
    QFETCH(QByteArray, content);
    QFETCH(QString, question);
    QFETCH(int, messages);
    const QString path = m_folder->file(u"раунд.csv"_s);
    QVERIFY(saveAs(path, content));
    kit::HostWindow host(rounds::roundForm);
    QStringList reports;
    host.window().setErrorReporter([&reports](const QString& message) { reports << message; });
    rounds::RoundBoard round(host, {}, path);
    host.window().show();
    QTRY_COMPARE(reports.size() + int(round.round().has_value()), 1); // placed, and read
    QCOMPARE(reports.size(), messages);
    QCOMPARE(kit_test::child<QLineEdit>(host.window(), "Question")->text(), question);
    QCOMPARE(round.questionsFile().isEmpty(), messages > 0);
}

void TestRoundBoard::theBankGoesToATeamInTheFile_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("total1");
    QTest::addColumn<QString>("total2");
    QTest::newRow("F9: the first team")
        << Qt::Key_F9 << QByteArray("130\n20\n") << u"130"_s << u"20"_s;
    QTest::newRow("F10: the second team")
        << Qt::Key_F10 << QByteArray("10\n140\n") << u"10"_s << u"140"_s;
}

// Гуньку and Пончика at ×2: a bank of 120, added to the totals 10 and 20 of "a.txt".
void TestRoundBoard::theBankGoesToATeamInTheFile() {
    QFETCH(Qt::Key, key);
    QFETCH(QByteArray, file);
    QFETCH(QString, total1);
    QFETCH(QString, total2);
    m_folder->write("10\n20\n");
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    QCOMPARE(played.shown("Total1"), u"10"_s); // the file's, from the start
    played.say(u"Гуньку"_s);
    played.say(u"пончик"_s);
    played.press(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(played.shown("Bank"), u"120"_s);
    played.press(key);
    QCOMPARE(m_folder->content(), file);
    QCOMPARE(played.shown("Total1"), total1);
    QCOMPARE(played.shown("Total2"), total2);
    QCOMPARE(played.revealed("Total1"), total1);
    QCOMPARE(played.revealed("Total2"), total2);
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    QCOMPARE(played.reports, QStringList{});
}

// Once given, the bank grows no more: a place turned over then is for the hall alone, and a
// second F9 or F10 is refused with a message and writes nothing.
void TestRoundBoard::theBankIsGivenOnceAQuestion() {
    m_folder->write("0\n0\n");
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.say(u"Гуньку"_s);
    played.press(Qt::Key_F9);
    played.press(Qt::Key_3, Qt::AltModifier);
    QCOMPARE(played.shown("Place3"), u"труба"_s);
    QCOMPARE(played.shown("Bank"), u"35"_s);
    played.press(Qt::Key_F10);
    QCOMPARE(played.reports.size(), 1);
    QVERIFY2(played.reports.first().contains(u"уже отдан"_s), qPrintable(played.reports.first()));
    QCOMPARE(m_folder->content(), QByteArray("35\n0\n"));
    played.press(Qt::Key_PageDown); // the next question has a bank of its own
    played.say(u"голубая шляпа"_s);
    played.press(Qt::Key_F10);
    QCOMPARE(m_folder->content(), QByteArray("35\n33\n"));
}

// A scoreboard in another process adds 1 and 2 as fast as it can while the host gives the bank
// of each of fifty questions (5 points, doubled) to a team in turn: every game of both lands.
void TestRoundBoard::banksRacingAScoreboardLoseNothing() {
    m_folder->write("0\n0\n");
    QByteArray questions;
    constexpr int questionCount = 50;
    for (int question = 1; question <= questionCount; ++question)
        questions += QByteArray::number(question) + ";ответ;5\n";
    kit::HostWindow host(rounds::roundForm);
    rounds::RoundBoard round(host);
    QStringList reports;
    host.window().setErrorReporter([&reports](const QString& message) { reports << message; });
    round.play(answers::parseAnswersFile(questions, u"«раунд.csv»"_s, answers::roundAnswers));
    host.window().show();
    host.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.window()));
    const QString stop = m_folder->file(u"stop"_s);
    QProcess writer;
    writer.setWorkingDirectory(m_folder->path());
    writer.start(QStringLiteral(SCORE_WRITER), {u"add-until"_s, stop, u"1"_s, u"2"_s});
    QVERIFY(writer.waitForStarted());
    QTRY_VERIFY(m_folder->content() != "0\n0\n"); // the scoreboard is writing

    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    press(Qt::Key_2, Qt::ControlModifier);
    for (int question = 1; question <= questionCount; ++question) {
        press(Qt::Key_1, Qt::AltModifier);
        press(question % 2 ? Qt::Key_F9 : Qt::Key_F10);
        press(Qt::Key_PageDown);
    }
    QVERIFY(QFile(stop).open(QIODevice::WriteOnly));
    QVERIFY(writer.waitForFinished(60000));
    QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
    const int added = writer.readAllStandardOutput().trimmed().toInt();

    QCOMPARE(reports, QStringList{});
    constexpr int banksEach = questionCount / 2 * 10;
    QCOMPARE(m_folder->content(), QByteArray::number(added + banksEach) + '\n' +
                                      QByteArray::number(2 * added + banksEach) + '\n');
    QVERIFY2(added > 0, "the scoreboard wrote nothing while the banks were given");
}

void TestRoundBoard::noFileAsksToStartAShow_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("file"); // null: none
    QTest::newRow("«Да»: a new show with this bank") << true << QByteArray("0\n35\n");
    QTest::newRow("«Нет»: nothing") << false << QByteArray();
}

void TestRoundBoard::noFileAsksToStartAShow() {
    QFETCH(bool, yes);
    QFETCH(QByteArray, file);
    Played played;
    QStringList questions;
    played.host->window().setAnswerer([&questions, yes](const QString& question) {
        questions << question;
        return yes;
    });
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.say(u"Гуньку"_s);
    played.press(Qt::Key_F10);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().contains(u"Начать новую игру"_s), qPrintable(questions.first()));
    QCOMPARE(m_folder->content(), file);
    QCOMPARE(played.round.round()->bankGiven(), yes);
    // After «Нет» the host is told that the bank was not given and still waits.
    QCOMPARE(played.told.size(), yes ? 0 : 1);
    if (!yes)
        QVERIFY2(played.told.first().contains(u"Банк не отдан"_s), qPrintable(played.told.first()));
    QCOMPARE(played.reports, QStringList{});
}

// Totals another program writes reach both screens.
void TestRoundBoard::totalsFollowTheFileFromTheStart() {
    Played played;
    QCOMPARE(played.shown("Total1"), QString()); // no file yet
    m_folder->write("7\n9\n");
    played.round.follower().look();
    QCOMPARE(played.shown("Total1"), u"7"_s);
    QCOMPARE(played.revealed("Total2"), u"9"_s);
}

// The bank taken back: the file and the totals as before it, and the question's bank may be
// given again (to the other team); a second Ctrl+Z has nothing to take back.
void TestRoundBoard::ctrlZTakesTheLastBankBack() {
    m_folder->write("10\n20\n");
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.say(u"Гуньку"_s);
    played.press(Qt::Key_F9);
    QCOMPARE(m_folder->content(), QByteArray("45\n20\n"));
    played.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->content(), QByteArray("10\n20\n"));
    QCOMPARE(played.shown("Total1"), u"10"_s);
    QCOMPARE(played.revealed("Total1"), u"10"_s);
    QCOMPARE(played.reports, QStringList{});
    played.press(Qt::Key_F10);
    QCOMPARE(m_folder->content(), QByteArray("10\n55\n"));
    played.press(Qt::Key_Z, Qt::ControlModifier); // the bank
    QCOMPARE(m_folder->content(), QByteArray("10\n20\n"));
    played.press(Qt::Key_Z, Qt::ControlModifier); // Гуньку
    QCOMPARE(played.shown("Place1"), u"1"_s);
    QCOMPARE(played.reports, QStringList{});
    played.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(played.reports.size(), 1);
    QVERIFY2(played.reports.first().contains(u"Отменять нечего"_s),
             qPrintable(played.reports.first()));
}

// A file that another program wrote after the bank is left as it is, and the host told why.
void TestRoundBoard::ctrlZLeavesAFileThatChanged() {
    m_folder->write("10\n20\n");
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.say(u"Гуньку"_s);
    played.press(Qt::Key_F9);
    QSaveFile later(m_folder->file(u"a.txt"_s)); // another scoreboard's game, as it writes one
    QVERIFY(later.open(QIODevice::WriteOnly));
    later.write("50\n27\n");
    QVERIFY(later.commit());
    played.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->content(), QByteArray("50\n27\n"));
    QCOMPARE(played.reports.size(), 1);
    QCOMPARE(played.reports.first(),
             u"Отданный банк нельзя отменить: после этого файл итогов «%1» изменился — его "
             u"записала другая программа или его исправили вручную, и итоги уже включают более "
             u"позднюю игру.\nИтоги не изменились, и действия до этого тоже больше не "
             u"отменяются. Чтобы исправить итоги, запишите на табло счёта игру с "
             u"отрицательными очками."_s.arg(m_folder->file(u"a.txt"_s)));
}

void TestRoundBoard::ctrlNStartsANewShowThatCtrlZTakesBack() {
    m_folder->write("10\n20\n");
    Played played;
    bool yes = false;
    played.host->window().setAnswerer([&yes](const QString&) { return yes; });
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.press(Qt::Key_N, Qt::ControlModifier); // «Нет»
    QCOMPARE(m_folder->content(), QByteArray("10\n20\n"));
    yes = true;
    played.press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_folder->content(), QByteArray("0\n0\n"));
    QCOMPARE(played.shown("Total1"), u"0"_s);
    QCOMPARE(played.revealed("Total2"), u"0"_s);
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    played.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->content(), QByteArray("10\n20\n"));
    QCOMPARE(played.shown("Total2"), u"20"_s);
    QCOMPARE(played.reports, QStringList{});
}

// A host's file, played from its first question and named in the title; F5 after an edit plays
// it anew; a bad file is refused with its row and leaves the round as it was.
void TestRoundBoard::aFileIsPlayedAndReadAgain() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    const QString path = m_folder->file(u"суббота.csv"_s);
    QVERIFY(saveAs(path, "1;кошка / кот;40\n2;каша;30\n3;кино;28\n"));
    played.round.loadQuestions(path);
    QCOMPARE(played.host->window().windowTitle(), u"Табло раунда — суббота.csv"_s);
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 3"_s);
    played.say(u"кот"_s);
    QCOMPARE(played.shown("Place1"), u"кошка"_s);

    QVERIFY(saveAs(path, "1;собака;35\n"));
    played.press(Qt::Key_F5);
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 1"_s);
    QCOMPARE(played.shown("Place1"), u"1"_s);
    QCOMPARE(played.revealed("Question"), u"Вопрос 1 из 1"_s);

    QVERIFY(saveAs(path, "1;собака;35\n3;кино;28\n"));
    played.press(Qt::Key_F5);
    QCOMPARE(played.reports.size(), 1);
    QVERIFY2(played.reports.first().contains(u"все подряд"_s), qPrintable(played.reports.first()));
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 1"_s);
}

void TestRoundBoard::helpTellsTheKeysAndTheFiles() {
    Played played;
    QStringList keys;
    for (const kit::WindowKey& key : played.host->keys())
        keys << key.keys;
    for (const QString& key :
         {u"Alt+1"_s, u"F6"_s, u"Ctrl+2"_s, u"F9"_s, u"F10"_s, u"Ctrl+Z"_s, u"PgDn"_s, u"F7"_s,
          u"Ctrl+N"_s, u"Ctrl+O"_s, u"F5"_s, u"F2"_s, u"F3, F4"_s})
        QVERIFY2(keys.join(u' ').contains(key), qPrintable(key));
    const QString about = played.round.about();
    QVERIFY2(about.contains(m_folder->file(u"a.txt"_s)), qPrintable(about));
    QVERIFY2(about.contains(u"Ctrl+O"_s), qPrintable(about));
    QVERIFY2(about.contains(u"четвёртым столбцом"_s), qPrintable(about));
    QVERIFY2(about.contains(u"пятым столбцом"_s), qPrintable(about));
    // The sounds it names are the round's own: no «время», which only the final game plays.
    const QString shown = played.host->helpText();
    QVERIFY2(shown.contains(u"файлы «верно», «неверно», «счёт» и «кнопка»"_s), qPrintable(shown));
    QVERIFY2(!shown.contains(u"«время»"_s), qPrintable(shown));
}

// A bank goes into "a.txt" whatever came before F9: «Да» to the new show that the first bank of
// an evening starts, the help and its OK, a refused Ctrl+Z and its message. On a host's desktop
// each of these dialogs leaves the processor's floating-point flags raised (its drawing does);
// here the test's stand-ins for them raise the flag as they answer.
void TestRoundBoard::aBankGoesInWhateverCameBefore_data() {
    QTest::addColumn<QByteArray>("file"); // "a.txt" at the start; null: none
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("the first bank of a new show")
        << QByteArray() << QStringList{} << QByteArray("35\n0\n");
    QTest::newRow("after F1 and its OK")
        << QByteArray("10\n20\n") << QStringList{u"F1"_s} << QByteArray("45\n20\n");
    QTest::newRow("after a refused F7: the question has no text to show")
        << QByteArray("10\n20\n") << QStringList{u"F5"_s, u"F7"_s} << QByteArray("45\n20\n");
}

void TestRoundBoard::aBankGoesInWhateverCameBefore() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, before);
    QFETCH(QByteArray, after);
    if (!file.isNull())
        m_folder->write(file);
    const QString questions = m_folder->file(u"раунд.csv"_s);
    QVERIFY(saveAs(questions, roundFile));
    Played played;
    int dialogs = 0;
    const auto raised = [&dialogs] {
        ++dialogs;
        std::feraiseexcept(FE_INVALID);
    };
    kit::FormWindow& window = played.host->window();
    window.setAnswerer([&raised](const QString&) {
        raised();
        return true;
    });
    window.setInformer([&raised](const QString&) { raised(); });
    window.setErrorReporter([&raised](const QString&) { raised(); });
    played.round.loadQuestions(questions);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    played.say(u"Гуньку"_s);
    for (const QString& key : before)
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(key));
    QCOMPARE(dialogs, int(before.size()) - int(before.contains(u"F5"_s)));
    played.press(Qt::Key_F9);
    QCOMPARE(dialogs, int(before.size()) - int(before.contains(u"F5"_s)) + int(file.isNull()));
    QCOMPARE(m_folder->content(), after);
    QCOMPARE(played.shown("Total1"), QString::fromLatin1(after.split('\n').first()));
    QVERIFY(played.round.round()->bankGiven());
}

// Each action taken back with Ctrl+Z, newest first, on the host's window and the hall's alike;
// "a.txt" starts with 10 and 20.
void TestRoundBoard::ctrlZTakesTheActionsBack_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("board"); // Question, Place1..3, Crosses, Bank, Multiplier
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("refusal"); // words of the one message; empty: none
    const auto row = [](const char* name, const QStringList& actions, const QStringList& board,
                        const char* file, const QString& refusal = {}) {
        QTest::newRow(name) << actions << board << QByteArray(file) << refusal;
    };
    const QString first = u"Вопрос 1 из 2"_s;
    row("a typo in the wrong layout", {u"say:yjdsq ujl"_s, u"Ctrl+Z"_s},
        {first, u"1"_s, u"2"_s, u"3"_s, QString(), u"0"_s, u"×1"_s}, "10\n20\n");
    row("an answer misheard", {u"say:Гуньку"_s, u"say:пончик"_s, u"Ctrl+Z"_s},
        {first, u"Гуньку"_s, u"2"_s, u"3"_s, QString(), u"35"_s, u"×1"_s}, "10\n20\n");
    row("a cross pressed twice", {u"F6"_s, u"F6"_s, u"Ctrl+Z"_s},
        {first, u"1"_s, u"2"_s, u"3"_s, u"X"_s, u"0"_s, u"×1"_s}, "10\n20\n");
    row("a place turned over by the host", {u"Alt+3"_s, u"Ctrl+Z"_s},
        {first, u"1"_s, u"2"_s, u"3"_s, QString(), u"0"_s, u"×1"_s}, "10\n20\n");
    row("a multiplier change", {u"say:Гуньку"_s, u"Ctrl+3"_s, u"Ctrl+Z"_s},
        {first, u"Гуньку"_s, u"2"_s, u"3"_s, QString(), u"35"_s, u"×1"_s}, "10\n20\n");
    row("a bank given to the wrong team, then to the right one",
        {u"say:Гуньку"_s, u"F9"_s, u"Ctrl+Z"_s, u"F10"_s},
        {first, u"Гуньку"_s, u"2"_s, u"3"_s, QString(), u"35"_s, u"×1"_s}, "10\n55\n");
    row("a place for the hall after the bank, then the bank",
        {u"say:Гуньку"_s, u"F9"_s, u"Alt+3"_s, u"Ctrl+Z"_s, u"Ctrl+Z"_s},
        {first, u"Гуньку"_s, u"2"_s, u"3"_s, QString(), u"35"_s, u"×1"_s}, "10\n20\n");
    row("everything, newest first, then nothing left",
        {u"say:Гуньку"_s, u"F6"_s, u"Ctrl+2"_s, u"F9"_s, u"Ctrl+Z"_s, u"Ctrl+Z"_s, u"Ctrl+Z"_s,
         u"Ctrl+Z"_s, u"Ctrl+Z"_s},
        {first, u"1"_s, u"2"_s, u"3"_s, QString(), u"0"_s, u"×1"_s}, "10\n20\n",
        u"Отменять нечего"_s);
    row("a cross on the question left", {u"F6"_s, u"PgDown"_s, u"Ctrl+Z"_s},
        {first, u"1"_s, u"2"_s, u"3"_s, QString(), u"0"_s, u"×1"_s}, "10\n20\n");
    row("typing not yet judged is undone first", {u"say:Гуньку"_s, u"type:тр"_s, u"Ctrl+Z"_s},
        {first, u"Гуньку"_s, u"2"_s, u"3"_s, QString(), u"35"_s, u"×1"_s}, "10\n20\n");
    row("two banks taken back in turn, the later first",
        {u"say:Гуньку"_s, u"F9"_s, u"PgDown"_s, u"say:голубая шляпа"_s, u"F10"_s, u"Ctrl+Z"_s,
         u"Ctrl+Z"_s, u"Ctrl+Z"_s},
        {first, u"Гуньку"_s, u"2"_s, u"3"_s, QString(), u"35"_s, u"×1"_s}, "10\n20\n");
    row("a new show", {u"say:Гуньку"_s, u"F9"_s, u"Ctrl+N"_s, u"Ctrl+Z"_s},
        {first, u"Гуньку"_s, u"2"_s, u"3"_s, QString(), u"35"_s, u"×1"_s}, "45\n20\n");
}

void TestRoundBoard::ctrlZTakesTheActionsBack() {
    QFETCH(QStringList, actions);
    QFETCH(QStringList, board);
    QFETCH(QByteArray, file);
    QFETCH(QString, refusal);
    m_folder->write("10\n20\n");
    Played played;
    played.host->window().setAnswerer([](const QString&) { return true; });
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    for (const QString& action : actions)
        act(played, action);
    const std::array boxes{"Question", "Place1", "Place2",    "Place3",
                           "Crosses",  "Bank",   "Multiplier"};
    QStringList shown;
    QStringList revealed;
    for (const char* box : boxes) {
        shown << played.shown(box);
        revealed << played.revealed(box);
    }
    QCOMPARE(shown, board);
    QCOMPARE(revealed, board);
    QCOMPARE(played.shown("Said"), QString());
    QCOMPARE(m_folder->content(), file);
    QCOMPARE(played.reports.size(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty())
        QVERIFY2(played.reports.first().contains(refusal), qPrintable(played.reports.first()));
}

// PgDn then PgUp: the places, the crosses and the bank as they stood, for the hall too, and a bank
// given stays given.
void TestRoundBoard::aQuestionComesBackAsItStood() {
    m_folder->write("10\n20\n");
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.say(u"Гуньку"_s);
    played.press(Qt::Key_F6);
    played.press(Qt::Key_F9);
    played.press(Qt::Key_PageDown);
    QCOMPARE(played.revealed("Place1"), u"1"_s);
    played.press(Qt::Key_PageUp);
    QCOMPARE(played.shown("Place1"), u"Гуньку"_s);
    QCOMPARE(played.revealed("Place1"), u"Гуньку"_s);
    QCOMPARE(played.revealed("Crosses"), u"X"_s);
    QCOMPARE(played.revealed("Bank"), u"35"_s);
    played.press(Qt::Key_F10);
    QCOMPARE(played.reports.size(), 1);
    QVERIFY2(played.reports.first().contains(u"уже отдан"_s), qPrintable(played.reports.first()));
    QCOMPARE(m_folder->content(), QByteArray("45\n20\n"));
}

// The file edited mid-round and read again: the question on the board, the multiplier and the
// unchanged question stay; the one whose places changed starts afresh, and a line on the host's
// box says which.
void TestRoundBoard::f5KeepsWhatDidNotChange() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    const QString path = m_folder->file(u"раунд.csv"_s);
    QVERIFY(saveAs(path, "1;Гуньку;35\n1;труба;5\n2;голубая шляпа;33\n2;зонт;20\n"));
    played.round.loadQuestions(path);
    played.say(u"Гуньку"_s);
    played.press(Qt::Key_2, Qt::ControlModifier);
    played.press(Qt::Key_PageDown);
    played.say(u"зонт"_s);
    QVERIFY(saveAs(path, "1;Гуньку;35\n1;труба;5\n2;голубая шляпа;33\n2;зонтик;25\n3;кино;28\n"));
    played.press(Qt::Key_F5);
    QCOMPARE(played.shown("Question"), u"Вопрос 2 из 3"_s);
    QCOMPARE(played.shown("Multiplier"), u"×2"_s);
    QCOMPARE(played.shown("Place2"), u"2"_s);
    QCOMPARE(played.revealed("Place2"), u"2"_s);
    QCOMPARE(played.told, QStringList{}); // a line on the host's box, not a dialog
    QCOMPARE(played.notice(), u"Файл вопросов прочитан заново: раунд.csv; вопрос 2 начат заново"_s);
    played.press(Qt::Key_PageUp);
    QCOMPARE(played.shown("Place1"), u"Гуньку"_s);
    QCOMPARE(played.shown("Bank"), u"70"_s);
    QCOMPARE(played.reports, QStringList{});
}

// The question's text and every answer with its points on the host's window, those the hall has
// not seen dimmed; nothing of it for the hall, whose screen ends above it. F7 shows the text to
// the hall and hides it again.
void TestRoundBoard::theCribIsTheHostsAlone() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.round.play(answers::parseAnswersFile("1;кошка;40;Кого держат дома?\n1;собака;30\n"
                                                "2;чай;50\n",
                                                u"«раунд.csv»"_s, answers::roundAnswers));
    QCOMPARE(played.shown("Crib"), u"Вопрос 1: Кого держат дома?"_s);
    QCOMPARE(played.shown("Crib1"), u"1. кошка — 40"_s);
    QCOMPARE(played.shown("Crib2"), u"2. собака — 30"_s);
    QCOMPARE(played.shown("Crib3"), QString());
    const QColor dimmed = played.colour("Crib1");
    played.say(u"кошка"_s);
    QVERIFY(played.colour("Crib1") != dimmed);
    QCOMPARE(played.colour("Crib2"), dimmed);
    QCOMPARE(played.box("Crib2")->accessibleName(), u"Подсказка 2. собака — 30, закрыт"_s);
    for (const char* crib : {"Crib", "Crib1", "Crib2", "Said"})
        QCOMPARE(played.revealed(crib), QString());

    played.press(Qt::Key_F12);
    QTRY_VERIFY(played.host->audience().view() && played.host->audience().view()->isVisible());
    const kit::FormView& hall = *played.host->audience().view();
    for (const char* crib : {"Crib", "Crib1", "Said"})
        QVERIFY(!kit_test::child<QLineEdit>(hall, crib)->isVisibleTo(&hall));
    QCOMPARE(hall.form().clientHeight, *rounds::roundForm.hallHeight);

    played.press(Qt::Key_F7);
    QCOMPARE(played.revealed("Question"), u"Кого держат дома?"_s);
    QCOMPARE(played.shown("Crib"), u"Вопрос 1 (зал видит): Кого держат дома?"_s);
    played.press(Qt::Key_F7);
    QCOMPARE(played.revealed("Question"), u"Вопрос 1 из 2"_s);
    played.press(Qt::Key_PageDown);
    QCOMPARE(played.shown("Crib"), u"Вопрос 2: текста в файле нет"_s);
    played.press(Qt::Key_F7); // nothing to show: the host is told how to add it
    QCOMPARE(played.reports.size(), 1);
    QVERIFY2(played.reports.first().contains(u"четвёртом столбце"_s),
             qPrintable(played.reports.first()));
    played.press(Qt::Key_F12);
}

KIT_TEST_MAIN(TestRoundBoard)
#include "tst_round_board.moc"
