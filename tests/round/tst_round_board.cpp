// The main rounds' board in a host's window, played from the keyboard as a host plays it: the
// host's box keeps the focus; Enter turns over the place a player named or adds a cross; Alt+N,
// F6, Ctrl+1..3, PgDn and PgUp; what each shows on the form, what a screen reader hears of a
// place, and what the hall may see (the revealed state), never the host's box.
#include "board/answers_file.h"
#include "common/host_window.h"
#include "kit_test.h"
#include "round/round_board.h"
#include "round/round_form.h"
#include "working_directory.h"

#include <QLineEdit>
#include <QProcess>
#include <QSaveFile>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray roundFile = "1;Гуньку;35\n"
                             "1;Пончика / пончик;25\n"
                             "1;труба;5\n"
                             "2;голубая шляпа;33\n";

// The round's window, shown and active, playing the two questions above.
struct Played {
    Played() {
        host->window().setErrorReporter([this](const QString& message) { reports << message; });
        round.play(board::parseAnswersFile(roundFile, u"«раунд.csv»"_s, board::roundAnswers));
        host->window().show();
        host->window().activateWindow();
    }
    QLineEdit* box(const char* name) const {
        return kit_test::child<QLineEdit>(host->window(), name);
    }
    QString shown(const char* name) const { return box(name)->text(); }
    // What the hall may see of a box.
    QString revealed(const char* name) const {
        for (const kit::ControlState& control : host->window().revealed())
            if (control.name == QString::fromUtf8(name))
                return control.text;
        return u"<none>"_s;
    }
    void say(const QString& text) const {
        kit_test::typeText(box("Said"), text);
        QTest::keyClick(box("Said"), Qt::Key_Return);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::unique_ptr<kit::HostWindow> host = std::make_unique<kit::HostWindow>(rounds::roundForm);
    rounds::RoundBoard round{*host};
    QStringList reports;
};

} // namespace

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
    played.say(u"пончика"_s); // said again: a cross
    QCOMPARE(played.shown("Crosses"), u"X X"_s);
    QCOMPARE(played.shown("Bank"), u"25"_s);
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
    played.press(Qt::Key_PageUp);
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 2"_s);
    QCOMPARE(played.shown("Place1"), u"1"_s);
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
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    QVERIFY(file.commit());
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
    round.play(board::parseAnswersFile(questions, u"«раунд.csv»"_s, board::roundAnswers));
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
    played.press(Qt::Key_Z, Qt::ControlModifier);
    played.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->content(), QByteArray("10\n20\n"));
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
    QVERIFY2(played.reports.first().contains(u"изменился"_s), qPrintable(played.reports.first()));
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
    const auto save = [&path](const QByteArray& content) {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        QVERIFY(file.commit());
    };
    save("1;кошка / кот;40\n2;каша;30\n3;кино;28\n");
    played.round.loadQuestions(path);
    QCOMPARE(played.host->window().windowTitle(), u"Табло раунда — суббота.csv"_s);
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 3"_s);
    played.say(u"кот"_s);
    QCOMPARE(played.shown("Place1"), u"кошка"_s);

    save("1;собака;35\n");
    played.press(Qt::Key_F5);
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 1"_s);
    QCOMPARE(played.shown("Place1"), u"1"_s);
    QCOMPARE(played.revealed("Question"), u"Вопрос 1 из 1"_s);

    save("1;собака;35\n3;кино;28\n");
    played.press(Qt::Key_F5);
    QCOMPARE(played.reports.size(), 1);
    QVERIFY2(played.reports.first().contains(u"все подряд"_s), qPrintable(played.reports.first()));
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 1"_s);
}

void TestRoundBoard::helpTellsTheKeysAndTheFiles() {
    Played played;
    const kit::ProgramHelp help = played.round.help();
    QStringList keys;
    for (const kit::KeyHelp& key : help.keys)
        keys << key.keys;
    for (const QString& key : {u"Alt+1"_s, u"F6"_s, u"Ctrl+2"_s, u"F9"_s, u"F10"_s, u"Ctrl+Z"_s,
                               u"PgDn"_s, u"Ctrl+N"_s, u"Ctrl+O"_s, u"F5"_s})
        QVERIFY2(keys.join(u' ').contains(key), qPrintable(key));
    QVERIFY2(help.about.contains(m_folder->file(u"a.txt"_s)), qPrintable(help.about));
    QVERIFY2(help.about.contains(u"Ctrl+O"_s), qPrintable(help.about));
}

KIT_TEST_MAIN(TestRoundBoard)
#include "tst_round_board.moc"
