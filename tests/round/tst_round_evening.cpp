// The main rounds' board over an evening as hosts really work: a bank forgotten and given later,
// a typo mended in the file mid-question, one Ctrl+Z too many, a new show; and the board kept
// on disk after every action, brought back as it stood when the program is started again after
// a crash, whatever point of a bank's giving the crash came at.
#include "played_round.h"
#include "round/board_store.h"
#include "totals/score_cycle.h"
#include "working_directory.h"

#include <QDir>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace round_test;

namespace {

// Three questions: Москва 40, Екатеринбург 30, Казань 10; чай 50, кофе 30; кино 28, театр 20.
const QByteArray eveningFile = "1;Москва;40\n1;Екатеринбург;30\n1;Казань;10\n"
                               "2;чай;50\n2;кофе;30\n"
                               "3;кино;28\n3;театр;20\n";

// The board's boxes a row checks, on the host's window and the hall's alike.
const std::array checkedBoxes{"Question", "Place1", "Place2", "Crosses", "Bank", "Multiplier"};

QStringList boardOf(const Played& played, bool hall) {
    QStringList boxes;
    for (const char* box : checkedBoxes)
        boxes << (hall ? played.revealed(box) : played.shown(box));
    return boxes;
}

} // namespace

class TestRoundEvening : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_folder.emplace();
        m_folder->write("0\n0\n");
        m_questions = m_folder->file(u"вечер.csv"_s);
        QVERIFY(saveAs(m_questions, eveningFile));
    }
    void cleanup() { m_folder.reset(); }
    void ordersOfWork_data();
    void ordersOfWork();
    void theBoardComesBackAsItStood();
    void aCrashAtEveryPointOfABank_data();
    void aCrashAtEveryPointOfABank();
    void aBoardThatCannotBeReadIsSetAside();
    void aBoardThatCannotBeKeptIsToldOnce();
    void anEditMeanwhileFollowsTheRulesOfF5();
    void aKeptBoardReadsBackAsItWas();
    void aCrashWhileABankWasTakenBack();
    void aBankIsKeptBeforeItIsWritten();

private:
    // The board kept as the program keeps it under the lock of "a.txt", just before it writes
    // `after` in place of `before`.
    void keepAboutToWrite(rounds::PendingWrite::Kind kind, const totals::ScoreLines& before,
                          const totals::ScoreLines& after) const;
    // Plays `actions`: "say:…", "file:…" (the questions file saved anew), or a key.
    void play(Played& played, const QStringList& actions) const;

    std::optional<WorkingDirectory> m_folder;
    QString m_questions;
};

void TestRoundEvening::play(Played& played, const QStringList& actions) const {
    for (const QString& action : actions) {
        if (action.startsWith(u"file:"_s))
            QVERIFY(saveAs(m_questions, action.mid(5).toUtf8()));
        else
            act(played, action);
    }
}

void TestRoundEvening::keepAboutToWrite(rounds::PendingWrite::Kind kind,
                                        const totals::ScoreLines& before,
                                        const totals::ScoreLines& after) const {
    const rounds::BoardStore store(m_questions, m_folder->path());
    std::optional<rounds::SavedBoard> kept = store.load().board;
    QVERIFY(kept);
    const totals::ScoreFile file(u"a.txt"_s);
    kept->pending = rounds::PendingWrite{
        .kind = kind,
        .write = {.path = file.path(), .before = before, .after = after, .replaced = *file.stamp()},
        .team = 0};
    store.save(*kept);
}

// Each row: what the host does, how the host answers what the board asks, and what "a.txt" and
// the board (Question, Place1, Place2, Crosses, Bank, Multiplier) are left with.
void TestRoundEvening::ordersOfWork_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QString>("notice"); // what the host's box tells the host at the end
    const auto row = [](const char* name, const QStringList& actions, const QList<bool>& answers,
                        const char* file, const QStringList& board, const QString& notice = {}) {
        QTest::newRow(name) << actions << answers << QByteArray(file) << board << notice;
    };
    const QString q1 = u"Вопрос 1 из 3"_s;
    const QString q2 = u"Вопрос 2 из 3"_s;
    row("a bank forgotten, given after ×3 was set on the next question",
        {u"Ctrl+2"_s, u"say:Москва"_s, u"PgDown"_s, u"Ctrl+3"_s, u"PgUp"_s, u"F9"_s}, {}, "80\n0\n",
        {q1, u"Москва"_s, u"2"_s, QString(), u"80"_s, u"×2"_s});
    row("the next question played under ×3, the forgotten bank still ×2",
        {u"Ctrl+2"_s, u"say:Москва"_s, u"PgDown"_s, u"Ctrl+3"_s, u"say:чай"_s, u"F10"_s, u"PgUp"_s,
         u"F9"_s},
        {}, "80\n150\n", {q1, u"Москва"_s, u"2"_s, QString(), u"80"_s, u"×2"_s});
    row("a spelling added mid-question keeps it, crosses and all",
        {u"say:Екатеринбург"_s, u"say:Омск"_s,
         u"file:1;Москва;40\n1;Екатеринбург / Екб;30\n1;Казань;10\n2;чай;50\n2;кофе;30\n"
         u"3;кино;28\n3;театр;20\n"_s,
         u"F5"_s, u"say:екб"_s, u"F9"_s},
        {}, "30\n0\n", {q1, u"1"_s, u"Екатеринбург"_s, u"X"_s, u"30"_s, u"×1"_s});
    row("a take-back after F5 puts back the round with the new spellings",
        {u"say:Москва"_s, u"say:Екатеринбург"_s,
         u"file:1;Москва;40\n1;Екатеринбург / Екб;30\n1;Казань;10\n2;чай;50\n2;кофе;30\n"
         u"3;кино;28\n3;театр;20\n"_s,
         u"F5"_s, u"Ctrl+Z"_s, u"say:Екб"_s},
        {}, "0\n0\n", {q1, u"Москва"_s, u"Екатеринбург"_s, QString(), u"70"_s, u"×1"_s});
    row("the places changed in the file: the question starts afresh",
        {u"say:Москва"_s,
         u"file:1;Москва;45\n1;Екатеринбург;30\n1;Казань;10\n2;чай;50\n2;кофе;30\n"
         u"3;кино;28\n3;театр;20\n"_s,
         u"F5"_s, u"say:Москва"_s, u"F9"_s},
        {}, "45\n0\n", {q1, u"Москва"_s, u"2"_s, QString(), u"45"_s, u"×1"_s});
    row("one Ctrl+Z too many: «Нет» keeps the last question's bank",
        {u"say:Москва"_s, u"F9"_s, u"PgDown"_s, u"say:чай"_s, u"Ctrl+Z"_s, u"Ctrl+Z"_s}, {false},
        "40\n0\n", {q2, u"1"_s, u"2"_s, QString(), u"0"_s, u"×1"_s});
    row("«Да» takes it back, and the board goes back to its question",
        {u"say:Москва"_s, u"F9"_s, u"PgDown"_s, u"say:чай"_s, u"Ctrl+Z"_s, u"Ctrl+Z"_s}, {true},
        "0\n0\n", {q1, u"Москва"_s, u"2"_s, QString(), u"40"_s, u"×1"_s},
        u"Ctrl+Z: назад к вопросу 1"_s);
    row("a new show, then the same question again",
        {u"say:Москва"_s, u"F9"_s, u"Ctrl+2"_s, u"PgDown"_s, u"Ctrl+N"_s, u"say:Москва"_s,
         u"F10"_s},
        {true}, "0\n40\n", {q1, u"Москва"_s, u"2"_s, QString(), u"40"_s, u"×1"_s});
    row("a new show taken back, the whole of it",
        {u"say:Москва"_s, u"F9"_s, u"PgDown"_s, u"say:кофе"_s, u"Ctrl+N"_s, u"Ctrl+Z"_s},
        {true, true}, "40\n0\n", {q2, u"1"_s, u"кофе"_s, QString(), u"30"_s, u"×1"_s},
        u"Ctrl+Z: назад к вопросу 2"_s);
    row("an open answer named again", {u"say:Москва"_s, u"F9"_s, u"say:москва!"_s}, {}, "40\n0\n",
        {q1, u"Москва"_s, u"2"_s, QString(), u"40"_s, u"×1"_s}, u"уже открыт: Москва"_s);
}

void TestRoundEvening::ordersOfWork() {
    QFETCH(QStringList, actions);
    QFETCH(QList<bool>, answers);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, board);
    QFETCH(QString, notice);
    Played played(m_questions);
    played.answers = answers;
    played.answer = false; // a question the row did not expect is answered «Нет»
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    play(played, actions);
    QCOMPARE(played.reports, QStringList{});
    QCOMPARE(played.answers, QList<bool>{}); // every question the row expected was asked
    QCOMPARE(m_folder->content(), file);
    QCOMPARE(boardOf(played, false), board);
    QCOMPARE(boardOf(played, true), board);
    QCOMPARE(played.notice(), notice);
}

// Closed in the middle of a question (or killed: nothing is written at the close) and started
// again with the same file in the same folder: every question as it stood, the bank given and
// to whom, the multipliers, and the history that Ctrl+Z takes back.
void TestRoundEvening::theBoardComesBackAsItStood() {
    QStringList before;
    {
        Played played(m_questions);
        QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
        play(played, {u"Ctrl+2"_s, u"say:Москва"_s, u"F9"_s, u"PgDown"_s, u"Ctrl+3"_s,
                      u"say:кофе"_s, u"F6"_s});
        before = boardOf(played, false);
    }
    QCOMPARE(m_folder->content(), QByteArray("80\n0\n"));
    Played again(m_questions);
    QVERIFY(QTest::qWaitForWindowActive(&again.host->window()));
    QCOMPARE(boardOf(again, false), before);
    QCOMPARE(boardOf(again, true), before);
    QCOMPARE(again.notice(), u"табло восстановлено: вопрос 2 из 3"_s);
    play(again, {u"PgUp"_s, u"F10"_s}); // given already, and said so
    QCOMPARE(again.reports.size(), 1);
    QVERIFY2(again.reports.first().contains(u"уже отдан"_s), qPrintable(again.reports.first()));
    play(again, {u"Ctrl+Z"_s, u"Ctrl+Z"_s, u"Ctrl+Z"_s}); // the cross, кофе, ×3
    QCOMPARE(again.shown("Question"), u"Вопрос 2 из 3"_s);
    QCOMPARE(again.shown("Multiplier"), u"×2"_s);
    again.answer = true;
    play(again, {u"Ctrl+Z"_s}); // the bank, asked
    QCOMPARE(again.asked.size(), 1);
    QVERIFY2(
        again.asked.first().startsWith(u"Забрать банк вопроса 1 (80) у команды «1 команда»?"_s),
        qPrintable(again.asked.first()));
    QCOMPARE(m_folder->content(), QByteArray("0\n0\n"));
}

// The bank of question 1 (Москва, 40) given to the first team, the program stopped at each
// point of it: the board started again gives it exactly once, and "a.txt" holds it exactly once.
void TestRoundEvening::aCrashAtEveryPointOfABank_data() {
    QTest::addColumn<QString>("crash");
    QTest::addColumn<bool>("given");            // the board started again has the bank as given
    QTest::addColumn<QList<bool>>("answers");   // what the host answers when asked
    QTest::addColumn<QByteArray>("otherWrite"); // a scoreboard's game meanwhile; null: none
    QTest::newRow("before the board kept the bank it was about to give")
        << u"before"_s << false << QList<bool>{} << QByteArray();
    QTest::newRow("the bank kept as about to be given, a.txt not yet written")
        << u"ahead"_s << false << QList<bool>{} << QByteArray();
    QTest::newRow("a.txt written, the board not yet kept with it")
        << u"written"_s << true << QList<bool>{} << QByteArray();
    QTest::newRow("all written") << u"done"_s << true << QList<bool>{} << QByteArray();
    QTest::newRow("a.txt written, then a scoreboard's game: the host says it was")
        << u"written"_s << true << QList<bool>{true} << QByteArray("5\n5\n");
    QTest::newRow("a.txt not written, then a scoreboard's game: the host says it was not")
        << u"ahead"_s << false << QList<bool>{false} << QByteArray("5\n5\n");
}

void TestRoundEvening::aCrashAtEveryPointOfABank() {
    QFETCH(QString, crash);
    QFETCH(bool, given);
    QFETCH(QList<bool>, answers);
    QFETCH(QByteArray, otherWrite);
    {
        Played played(m_questions);
        QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
        play(played, {u"say:Москва"_s});
        if (crash == u"done"_s)
            play(played, {u"F9"_s});
    }
    if (crash == u"ahead"_s || crash == u"written"_s) {
        keepAboutToWrite(rounds::PendingWrite::Kind::Bank, {u"0"_s, u"0"_s}, {u"40"_s, u"0"_s});
    }
    if (crash == u"written"_s)
        totals::runUpdateCycle([] { return 40.0; }, [] { return 0.0; });
    if (!otherWrite.isNull()) // a scoreboard's game of 5 and 5
        totals::runUpdateCycle([] { return 5.0; }, [] { return 5.0; });
    const QByteArray file = m_folder->content();

    Played again; // the host then opens the file (Ctrl+O), ready to answer
    again.answers = answers;
    again.round.loadQuestions(m_questions);
    QVERIFY(QTest::qWaitForWindowActive(&again.host->window()));
    QCOMPARE(again.answers, QList<bool>{}); // asked exactly where it cannot be told
    QCOMPARE(again.asked.size(), answers.size());
    QCOMPARE(again.round.round()->bankGiven(), given);
    QCOMPARE(m_folder->content(), file);                   // starting again writes nothing
    QCOMPARE(again.told.size(), int(crash == u"ahead"_s)); // «не записан»: give it again
    play(again, {u"F9"_s});
    QCOMPARE(again.reports.size(), int(given)); // «уже отдан»
    const int bankOnce = 40 + (otherWrite.isNull() ? 0 : 5);
    QCOMPARE(m_folder->content(),
             QByteArray::number(bankOnce) + '\n' + (otherWrite.isNull() ? "0" : "5") + '\n');
}

// A kept board that is no board (cut short, edited by hand) is set aside, the host is told,
// and the round starts afresh.
void TestRoundEvening::aBoardThatCannotBeReadIsSetAside() {
    const rounds::BoardStore store(m_questions, m_folder->path());
    QVERIFY(QDir().mkpath(rounds::BoardStore::folder()));
    QVERIFY(saveAs(store.path(), "{\"version\": 1, \"questions\": [")); // torn
    Played played(m_questions);
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 3"_s);
    QCOMPARE(played.told.size(), 1);
    QVERIFY2(played.told.first().contains(u"отложен"_s), qPrintable(played.told.first()));
    const QStringList aside =
        QDir(rounds::BoardStore::folder())
            .entryList({QFileInfo(store.path()).fileName() + u".unreadable-*"_s});
    QCOMPARE(aside.size(), 1);
    play(played, {u"say:Москва"_s});
    QVERIFY(store.load().board); // kept anew
}

// Where the board cannot be kept, the show goes on: banks go into "a.txt", and the host is told
// once.
void TestRoundEvening::aBoardThatCannotBeKeptIsToldOnce() {
    QVERIFY(QDir(rounds::BoardStore::folder()).removeRecursively());
    QVERIFY(QDir().mkpath(QFileInfo(rounds::BoardStore::folder()).path()));
    QVERIFY(saveAs(rounds::BoardStore::folder(), "not a folder"));
    Played played(m_questions);
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    play(played, {u"say:Москва"_s, u"F9"_s, u"PgDown"_s});
    QCOMPARE(m_folder->content(), QByteArray("40\n0\n"));
    QCOMPARE(played.told.size(), 1);
    QVERIFY2(played.told.first().contains(u"Не удалось сохранить табло раунда"_s),
             qPrintable(played.told.first()));
    QVERIFY(QFile::remove(rounds::BoardStore::folder()));
}

// The file edited while the program was down: read as F5 reads it.
void TestRoundEvening::anEditMeanwhileFollowsTheRulesOfF5() {
    {
        Played played(m_questions);
        QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
        play(played, {u"say:Москва"_s, u"PgDown"_s, u"say:чай"_s});
    }
    QVERIFY(saveAs(m_questions, QByteArray(eveningFile)
                                    .replace("Москва;40", "Москва / Мск;40")
                                    .replace("чай;50", "чай;55")));
    Played again(m_questions);
    QVERIFY(QTest::qWaitForWindowActive(&again.host->window()));
    QCOMPARE(again.shown("Question"), u"Вопрос 2 из 3"_s);
    QCOMPARE(again.shown("Place1"), u"1"_s); // чай's places changed: afresh
    QCOMPARE(again.told.size(), 1);
    QVERIFY2(again.told.first().contains(u"вопроса 2"_s), qPrintable(again.told.first()));
    play(again, {u"PgUp"_s, u"say:мск"_s});
    QCOMPARE(again.shown("Place1"), u"Москва"_s);
    QCOMPARE(again.shown("Crosses"), QString()); // named again: no cross
}

// What is kept after each action is the round on the board, and reads back as it was written,
// its history too.
void TestRoundEvening::aKeptBoardReadsBackAsItWas() {
    Played played(m_questions);
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    const rounds::BoardStore store(m_questions, m_folder->path());
    for (const QString& action : {u"Ctrl+2"_s, u"say:Москва"_s, u"F6"_s, u"F9"_s, u"PgDown"_s,
                                  u"say:кофе"_s, u"Ctrl+3"_s, u"PgDown"_s, u"Alt+2"_s}) {
        act(played, action);
        const std::optional<rounds::SavedBoard> kept = store.load().board;
        QVERIFY2(kept, qPrintable(action));
        QCOMPARE(kept->round, *played.round.round());
        QVERIFY(!kept->pending);
        QCOMPARE(rounds::decodeSavedBoard(rounds::encodeSavedBoard(*kept)), kept);
    }
    QCOMPARE(store.load().board->history.steps().size(), std::size_t(7));
}

// The bank of question 1 being taken back (Ctrl+Z, «Да») when the program stopped, "a.txt"
// already put back: the board started again has it taken back, and its history goes on from
// the action before it.
void TestRoundEvening::aCrashWhileABankWasTakenBack() {
    {
        Played played(m_questions);
        QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
        play(played, {u"say:Москва"_s, u"F9"_s});
    }
    keepAboutToWrite(rounds::PendingWrite::Kind::TakeBack, {u"40"_s, u"0"_s}, {u"0"_s, u"0"_s});
    totals::runUpdateCycle([] { return -40.0; }, [] { return 0.0; }); // the file put back
    Played again(m_questions);
    QVERIFY(QTest::qWaitForWindowActive(&again.host->window()));
    QVERIFY(!again.round.round()->bankGiven());
    QCOMPARE(again.shown("Bank"), u"40"_s);
    play(again, {u"Ctrl+Z"_s}); // Москва, asking nothing
    QCOMPARE(again.shown("Place1"), u"1"_s);
    QCOMPARE(again.asked, QStringList{});
    QCOMPARE(m_folder->content(), QByteArray("0\n0\n"));
}

// F9 keeps the bank as about to be written before "a.txt" changes: where the write then fails
// (a file protected from writing), the board kept says so, and the board started from it knows
// the bank did not land.
void TestRoundEvening::aBankIsKeptBeforeItIsWritten() {
    const rounds::BoardStore store(m_questions, m_folder->path());
    QVERIFY(QFile::setPermissions(m_folder->file(u"a.txt"_s), QFile::ReadOwner));
    {
        Played played(m_questions);
        QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
        play(played, {u"say:Москва"_s, u"F9"_s});
        QCOMPARE(played.reports.size(), 1); // the file refused
        const std::optional<rounds::SavedBoard> kept = store.load().board;
        QVERIFY(kept && kept->pending);
        QCOMPARE(kept->pending->kind, rounds::PendingWrite::Kind::Bank);
        QCOMPARE(kept->pending->write.after, (totals::ScoreLines{u"40"_s, u"0"_s}));
        QVERIFY(!kept->round.bankGiven());
    }
    QVERIFY(
        QFile::setPermissions(m_folder->file(u"a.txt"_s), QFile::ReadOwner | QFile::WriteOwner));
    Played again(m_questions);
    QVERIFY(QTest::qWaitForWindowActive(&again.host->window()));
    QVERIFY(!again.round.round()->bankGiven());
    QCOMPARE(again.told.size(), 1);
    QVERIFY2(again.told.first().contains(u"не записан"_s), qPrintable(again.told.first()));
    play(again, {u"F9"_s});
    QCOMPARE(m_folder->content(), QByteArray("40\n0\n"));
    QVERIFY(!store.load().board->pending);
}

KIT_TEST_MAIN(TestRoundEvening)
#include "tst_round_evening.moc"
