// A main round as it is played: a table of rounds, each a few of the host's actions, and the
// board they leave: the question, its open places, the crosses, the multiplier and the bank.
#include "answers/answers_file.h"
#include "kit_test.h"
#include "round/round_play.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Question 1's places, highest points first and ties in the file's order: Гуньку 35,
// Пончика 25, Кубышку 10, Винтик 10, труба 5.
const QByteArray roundFile = "вопрос;ответ;очки\n"
                             "1;труба;5\n"
                             "1;Кубышку;10\n"
                             "1;Гуньку;35\n"
                             "1;Винтик / Винтика;10\n"
                             "1;Пончика / пончик;25\n"
                             "2;голубая шляпа;33\n"
                             "2;жёлтые брюки;27\n";

// Each test starts from its own round built from roundFile, with question 1 on the board, every
// place hidden, the multiplier at 1 and the bank at 0, as placesAreHighestFirst checks.
rounds::RoundPlay played() {
    return rounds::RoundPlay(
        answers::parseAnswersFile(roundFile, u"«раунд.csv»"_s, answers::roundAnswers));
}

// Turns the round's verdict on a said answer into the words the outcomes column of the data table
// uses.
QString saidName(rounds::Said said) {
    switch (said) {
    case rounds::Said::Nothing:
        return u"nothing"_s;
    case rounds::Said::Opened:
        return u"opened"_s;
    case rounds::Said::AlreadyOpen:
        return u"already open"_s;
    case rounds::Said::Cross:
        return u"cross"_s;
    }
    // Reached only for a value outside the four cases, so the function returns on every path.
    return {};
}

// One action: "say:TEXT" (Enter), "open:N" (Alt+N, places from 1), "cross" (F6), "x1".."x3"
// (Ctrl+1..3), "give" (F9/F10), "back" (Ctrl+Z), "next" (PgDn), "previous" (PgUp). What it
// gave: what was said, or whether it did something.
QString act(rounds::RoundPlay& round, const QString& action) {
    // Actions that report success as a bool give "yes" or "no", so every outcome compares as a
    // string.
    const auto yes = [](bool done) { return done ? u"yes"_s : u"no"_s; };
    if (action.startsWith(u"say:"_s))
        return saidName(round.answer(action.mid(4)));
    // The table counts places from 1 and the round counts from 0: "open:4" opens index 3, Винтик.
    // "open:0" becomes -1 and "open:9" becomes 8, past the five places, and the table expects both
    // refused.
    if (action.startsWith(u"open:"_s))
        return yes(round.open(action.mid(5).toInt() - 1));
    if (action == u"cross"_s)
        return yes(round.addCross());
    // Any action starting with 'x' lands here, after "say:", "open:" and "cross" have been ruled
    // out. setMultiplier reports nothing, so the outcome is always "yes".
    if (action.startsWith(u'x')) {
        round.setMultiplier(action.mid(1).toInt());
        return yes(true);
    }
    if (action == u"give"_s)
        return yes(round.giveBank());
    // Takes back the bank of the question now on the board, and likewise reports nothing.
    if (action == u"back"_s) {
        round.takeBankBack(round.question());
        return yes(true);
    }
    if (action == u"next"_s)
        return yes(round.nextQuestion());
    if (action == u"previous"_s)
        return yes(round.previousQuestion());
    // An unknown action ends the whole run, so a misspelt action in the table cannot pass
    // unnoticed.
    qFatal("an action the test does not know");
}

// The open places' answers, in the board's order.
QStringList openAnswers(const rounds::RoundPlay& round) {
    // The list follows places(), highest points first, not the order the places were opened.
    // Opening труба, then Гуньку, still lists Гуньку first.
    QStringList open;
    for (const rounds::Place& place : round.places())
        if (place.open)
            open << place.answer;
    return open;
}

} // namespace

class TestRoundPlay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placesAreHighestFirst();
    void aRoundLeavesItsBoard_data();
    void aRoundLeavesItsBoard();
    void theExampleIsARound();
    void questionsReadAgainKeepWhatDidNotChange();
    void aSpellingAddedKeepsTheQuestion_data();
    void aSpellingAddedKeepsTheQuestion();
    void theFileGivesAQuestionItsMultiplier();
    void aNewShowStartsAfresh();
};

// The ties Кубышку and Винтик, both 10, keep the file's order. The board shows only the first
// spelling of "Винтик / Винтика".
void TestRoundPlay::placesAreHighestFirst() {
    const rounds::RoundPlay round = played();
    QStringList answers;
    QList<int> points;
    for (const rounds::Place& place : round.places()) {
        answers << place.answer;
        points << place.points;
        QVERIFY(!place.open);
    }
    QCOMPARE(answers,
             (QStringList{u"Гуньку"_s, u"Пончика"_s, u"Кубышку"_s, u"Винтик"_s, u"труба"_s}));
    QCOMPARE(points, (QList<int>{35, 25, 10, 10, 5}));
    QCOMPARE(round.questionCount(), 2);
    QCOMPARE(round.question(), 1);
    QCOMPARE(round.multiplier(), 1);
    QCOMPARE(round.bank(), 0);
}

void TestRoundPlay::aRoundLeavesItsBoard_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<int>("crosses");
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("question");
    const auto row = [](const char* name, const QStringList& actions, const QStringList& outcomes,
                        const QStringList& open, int crosses, int bank, int question) {
        QTest::newRow(name) << actions << outcomes << open << crosses << bank << question;
    };
    row("a right answer", {u"say:Гуньку"_s}, {u"opened"_s}, {u"Гуньку"_s}, 0, 35, 1);
    // Case and surrounding spaces are ignored, and any spelling after a slash counts: "  ПОНЧИК "
    // opens Пончика and "винтика" opens Винтик, so the bank is 25 + 10 = 35.
    row("any spelling, forgiven", {u"say:  ПОНЧИК "_s, u"say:винтика"_s},
        {u"opened"_s, u"opened"_s}, {u"Пончика"_s, u"Винтик"_s}, 0, 35, 1);
    // Question 2's "желтые брюки" matches "жёлтые брюки" and gives its 27.
    row("ё and е alike", {u"next"_s, u"say:желтые брюки"_s}, {u"yes"_s, u"opened"_s},
        {u"жёлтые брюки"_s}, 0, 27, 2);
    row("a miss is a cross", {u"say:чайник"_s}, {u"cross"_s}, {}, 1, 0, 1);
    row("an open place named again changes nothing", {u"say:Гуньку"_s, u"say:гуньку!"_s},
        {u"opened"_s, u"already open"_s}, {u"Гуньку"_s}, 0, 35, 1);
    row("an open place named by another of its spellings", {u"say:Пончика"_s, u"say:пончик"_s},
        {u"opened"_s, u"already open"_s}, {u"Пончика"_s}, 0, 25, 1);
    row("a blank box says nothing", {u"say:   "_s, u"say:"_s}, {u"nothing"_s, u"nothing"_s}, {}, 0,
        0, 1);
    // The first "cross" makes 1, the miss makes 2 and the second "cross" makes 3. The third
    // "cross" is refused, and the last miss is still judged "cross" while the count stays at 3.
    row("three crosses at most",
        {u"cross"_s, u"say:чайник"_s, u"cross"_s, u"cross"_s, u"say:самовар"_s},
        {u"yes"_s, u"cross"_s, u"yes"_s, u"no"_s, u"cross"_s}, {}, 3, 0, 1);
    row("a place opened by the host", {u"open:4"_s, u"open:4"_s, u"open:9"_s, u"open:0"_s},
        {u"yes"_s, u"no"_s, u"no"_s, u"no"_s}, {u"Винтик"_s}, 0, 10, 1);
    // The multiplier applies to the whole bank, places opened before it included: (35 + 10) × 2 =
    // 90.
    row("the multiplier counts the bank anew", {u"say:Гуньку"_s, u"x2"_s, u"say:Кубышку"_s},
        {u"opened"_s, u"yes"_s, u"opened"_s}, {u"Гуньку"_s, u"Кубышку"_s}, 0, 90, 1);
    row("×3, and back to ×1", {u"say:Гуньку"_s, u"x3"_s, u"x1"_s},
        {u"opened"_s, u"yes"_s, u"yes"_s}, {u"Гуньку"_s}, 0, 35, 1);
    // The bank is fixed at 35 when given. Places opened afterwards show on the board but add
    // nothing.
    row("places opened after the bank was given add nothing",
        {u"say:Гуньку"_s, u"give"_s, u"open:3"_s, u"say:труба"_s},
        {u"opened"_s, u"yes"_s, u"yes"_s, u"opened"_s}, {u"Гуньку"_s, u"Кубышку"_s, u"труба"_s}, 0,
        35, 1);
    row("a multiplier set after the bank was given leaves it as given",
        {u"say:Гуньку"_s, u"give"_s, u"x3"_s, u"open:2"_s},
        {u"opened"_s, u"yes"_s, u"yes"_s, u"yes"_s}, {u"Гуньку"_s, u"Пончика"_s}, 0, 35, 1);
    row("the bank given once a question", {u"say:Гуньку"_s, u"give"_s, u"give"_s},
        {u"opened"_s, u"yes"_s, u"no"_s}, {u"Гуньку"_s}, 0, 35, 1);
    // Taking the bank back lets it count again: Гуньку 35 + Пончика 25 = 60.
    row("a bank taken back counts again", {u"say:Гуньку"_s, u"give"_s, u"back"_s, u"open:2"_s},
        {u"opened"_s, u"yes"_s, u"yes"_s, u"yes"_s}, {u"Гуньку"_s, u"Пончика"_s}, 0, 60, 1);
    // The bank reported is the current question's: голубая шляпа 33 × 2 = 66. Crosses start from 0
    // on the new question, while ×2 carries over.
    row("the next question: all hidden, no crosses, the multiplier kept",
        {u"x2"_s, u"say:Гуньку"_s, u"cross"_s, u"give"_s, u"next"_s, u"say:голубая шляпа"_s},
        {u"yes"_s, u"opened"_s, u"yes"_s, u"yes"_s, u"yes"_s, u"opened"_s}, {u"голубая шляпа"_s}, 0,
        66, 2);
    // From question 1, "previous" fails. "next" reaches question 2, a second "next" fails there,
    // and "previous" returns to 1.
    row("no question after the last, none before the first",
        {u"previous"_s, u"next"_s, u"next"_s, u"previous"_s},
        {u"no"_s, u"yes"_s, u"no"_s, u"yes"_s}, {}, 0, 0, 1);
    // Each question keeps its own opened places, crosses and bank while another is on the board.
    row("a question left and come back to stands as it was",
        {u"say:Гуньку"_s, u"cross"_s, u"next"_s, u"previous"_s},
        {u"opened"_s, u"yes"_s, u"yes"_s, u"yes"_s}, {u"Гуньку"_s}, 1, 35, 1);
    // The second "give" fails because question 1's bank was already given. The later opening
    // leaves the bank at 35.
    row("a bank given stays given on coming back",
        {u"say:Гуньку"_s, u"give"_s, u"next"_s, u"previous"_s, u"give"_s, u"open:2"_s},
        {u"opened"_s, u"yes"_s, u"yes"_s, u"yes"_s, u"no"_s, u"yes"_s}, {u"Гуньку"_s, u"Пончика"_s},
        0, 35, 1);
    // Question 2 was played at ×1, giving 33. The ×2 set later on question 1 does not reach it on
    // return.
    row("the next question as it was left, at the multiplier it was played at",
        {u"next"_s, u"say:голубая шляпа"_s, u"previous"_s, u"x2"_s, u"next"_s},
        {u"yes"_s, u"opened"_s, u"yes"_s, u"yes"_s, u"yes"_s}, {u"голубая шляпа"_s}, 0, 33, 2);
    // Question 1 was played at ×2, so 35 × 2 = 70. The ×3 set while on question 2 does not change
    // question 1's bank when it is finally given.
    row("a bank forgotten: given at the multiplier its question was played at",
        {u"x2"_s, u"say:Гуньку"_s, u"next"_s, u"x3"_s, u"previous"_s, u"give"_s},
        {u"yes"_s, u"opened"_s, u"yes"_s, u"yes"_s, u"yes"_s, u"yes"_s}, {u"Гуньку"_s}, 0, 70, 1);
    // Question 2 takes the ×2 last set and is played at 33 × 2 = 66. The ×3 set afterwards on
    // question 1 leaves question 2 at 66.
    row("played under the multiplier last set, which another question changed since",
        {u"x2"_s, u"next"_s, u"say:голубая шляпа"_s, u"previous"_s, u"x3"_s, u"next"_s},
        {u"yes"_s, u"yes"_s, u"opened"_s, u"yes"_s, u"yes"_s, u"yes"_s}, {u"голубая шляпа"_s}, 0,
        66, 2);
    // Question 2 was only visited, and ×3 was set there. Question 1, not yet played, takes that
    // multiplier: 35 × 3 = 105.
    row("a question visited but not played takes the multiplier last set",
        {u"next"_s, u"x3"_s, u"previous"_s, u"say:Гуньку"_s},
        {u"yes"_s, u"yes"_s, u"yes"_s, u"opened"_s}, {u"Гуньку"_s}, 0, 105, 1);
    // Surrounding punctuation and quotes are dropped before matching, giving 35 + 25 = 60.
    row("punctuation a player cannot say", {u"say:Гуньку!"_s, u"say:«пончик»..."_s},
        {u"opened"_s, u"opened"_s}, {u"Гуньку"_s, u"Пончика"_s}, 0, 60, 1);
    // Input made only of punctuation or dashes is judged "nothing" and costs no cross.
    row("punctuation alone is nothing to judge", {u"say:?!"_s, u"say: — "_s},
        {u"nothing"_s, u"nothing"_s}, {}, 0, 0, 1);
}

// The actions run in order on a fresh round. Each action's outcome is collected, then the board
// left behind is checked as a whole.
void TestRoundPlay::aRoundLeavesItsBoard() {
    QFETCH(QStringList, actions);
    QFETCH(QStringList, outcomes);
    QFETCH(QStringList, open);
    QFETCH(int, crosses);
    QFETCH(int, bank);
    QFETCH(int, question);
    rounds::RoundPlay round = played();
    QStringList got;
    for (const QString& action : actions)
        got << act(round, action);
    QCOMPARE(got, outcomes);
    QCOMPARE(openAnswers(round), open);
    QCOMPARE(round.crosses(), crosses);
    QCOMPARE(round.bank(), bank);
    QCOMPARE(round.question(), question);
}

// The kit's example of a round's questions plays: four questions, the first with all eight
// places, each board highest points first.
void TestRoundPlay::theExampleIsARound() {
    // The do-while checks the first question's ordering before moving on. It stops when
    // nextQuestion fails on the last question, which is why question() reads 4 afterwards.
    rounds::RoundPlay round(answers::readAnswersFile(QString::fromUtf8(EXAMPLES_DIR "/round.csv"),
                                                     answers::roundAnswers));
    QCOMPARE(round.questionCount(), 4);
    QCOMPARE(int(round.places().size()), rounds::placeCount);
    do {
        const auto& places = round.places();
        QVERIFY(std::is_sorted(places.begin(), places.end(),
                               [](const auto& a, const auto& b) { return a.points > b.points; }));
    } while (round.nextQuestion());
    QCOMPARE(round.question(), 4);
    QCOMPARE(round.text(), u"Куда ходят в выходные?"_s);
    // The trailing "!" does not stop "Кино!" from opening its place.
    QCOMPARE(round.answer(u"Кино!"_s), rounds::Said::Opened);
    QCOMPARE(round.bank(), 28);
}

// The file read again with question 2's places changed and question 3 added: question 1 stays
// as it was played, question 2 starts afresh but its bank stays given, the question on the
// board and the multiplier stay.
void TestRoundPlay::questionsReadAgainKeepWhatDidNotChange() {
    // Question 1 is played at ×2: Гуньку gives 70, plus one cross. Question 2, also at ×2, gives
    // 33 × 2 = 66 and that bank is given.
    rounds::RoundPlay round = played();
    round.setMultiplier(2);
    QCOMPARE(round.answer(u"Гуньку"_s), rounds::Said::Opened);
    round.addCross();
    QVERIFY(round.nextQuestion());
    QCOMPARE(round.answer(u"голубая шляпа"_s), rounds::Said::Opened);
    QVERIFY(round.giveBank());
    const QByteArray edited =
        QByteArray(roundFile).replace("жёлтые брюки;27", "жёлтые штаны;29") + "3;зонт;40\n";
    // Only question 2 is reported as starting afresh. Question 3 is new, so it is not in the list.
    const QList<int> afresh = round.replaceQuestions(
        answers::parseAnswersFile(edited, u"«раунд.csv»"_s, answers::roundAnswers));
    QCOMPARE(afresh, QList<int>{2});
    QCOMPARE(round.questionCount(), 3);
    QCOMPARE(round.question(), 2);
    QCOMPARE(round.multiplier(), 2);
    QCOMPARE(openAnswers(round), QStringList{});
    QVERIFY(round.bankGiven());
    // Question 2's places are hidden again, yet the bank keeps the 66 that was given.
    QCOMPARE(round.bank(), 66); // as it was given
    QVERIFY(round.previousQuestion());
    QCOMPARE(openAnswers(round), QStringList{u"Гуньку"_s});
    QCOMPARE(round.crosses(), 1);

    // Fewer questions now: the last one is on the board.
    QVERIFY(round.nextQuestion() && round.nextQuestion());
    // With question 3 on the board, the new file keeps only question 1, so the board falls back to
    // it. Question 1 is reported afresh because it now has one answer instead of five.
    QCOMPARE(round.replaceQuestions(
                 answers::parseAnswersFile("1;труба;5\n", u"«раунд.csv»"_s, answers::roundAnswers)),
             QList<int>{1});
    QCOMPARE(round.question(), 1);
}

namespace {

rounds::RoundPlay roundOf(const QByteArray& file) {
    return rounds::RoundPlay(
        answers::parseAnswersFile(file, u"«раунд.csv»"_s, answers::roundAnswers));
}

std::vector<answers::QuestionTable> questionsOf(const QByteArray& file) {
    return answers::parseAnswersFile(file, u"«раунд.csv»"_s, answers::roundAnswers);
}

} // namespace

// Екатеринбург played, its bank at ×2, a cross: the file edited, then read again. Where the
// places stand as they stood (as many answers, the same points in the same order) the question
// keeps all of it, with the file's new spellings; where they do not, it starts afresh.
void TestRoundPlay::aSpellingAddedKeepsTheQuestion_data() {
    // Each row has the edited file, the open answers and bank expected afterwards, and the list of
    // questions that start afresh.
    QTest::addColumn<QByteArray>("edited");
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QList<int>>("afresh");
    QTest::newRow("a spelling added")
        << QByteArray("1;Москва;40\n1;Екатеринбург / Екб;30\n1;Казань;10\n")
        << QStringList{u"Екатеринбург"_s} << 60 << QList<int>{};
    // With the typo corrected, the open place now shows the file's new first spelling.
    QTest::newRow("a typo mended, the first spelling shown")
        << QByteArray("1;Москва;40\n1;Екатеринбург;30\n1;Казань;10\n")
        << QStringList{u"Екатеринбург"_s} << 60 << QList<int>{};
    // Adding a question text leaves the places as they were, so the question is kept, spelling and
    // all.
    QTest::newRow("a text added") << QByteArray(
                                         "1;Москва;40;Город?\n1;Екатеринбурк;30\n1;Казань;10\n")
                                  << QStringList{u"Екатеринбурк"_s} << 60 << QList<int>{};
    QTest::newRow("points changed") << QByteArray("1;Москва;40\n1;Екатеринбург;35\n1;Казань;10\n")
                                    << QStringList{} << 0 << QList<int>{1};
    QTest::newRow("an answer added") << QByteArray("1;Москва;40\n1;Екатеринбург;30\n1;Казань;10\n"
                                                   "1;Омск;5\n")
                                     << QStringList{} << 0 << QList<int>{1};
    // Swapping the two lines starts the question afresh. A board sorted highest first would read
    // 40, 30, 10 either way.
    QTest::newRow("two answers swapped")
        << QByteArray("1;Екатеринбург;30\n1;Москва;40\n1;Казань;10\n") << QStringList{} << 0
        << QList<int>{1};
}

void TestRoundPlay::aSpellingAddedKeepsTheQuestion() {
    QFETCH(QByteArray, edited);
    QFETCH(QStringList, open);
    QFETCH(int, bank);
    QFETCH(QList<int>, afresh);
    // Before the file is read again, Екатеринбурк is open at ×2, so the bank is 30 × 2 = 60, and
    // there is one cross.
    rounds::RoundPlay round = roundOf("1;Москва;40\n1;Екатеринбурк;30\n1;Казань;10\n");
    round.setMultiplier(2);
    QCOMPARE(round.answer(u"екатеринбурк"_s), rounds::Said::Opened);
    round.addCross();
    QCOMPARE(round.replaceQuestions(questionsOf(edited)), afresh);
    QCOMPARE(openAnswers(round), open);
    QCOMPARE(round.bank(), bank);
    // A kept question keeps its one cross. A question started afresh has none.
    QCOMPARE(round.crosses(), afresh.isEmpty() ? 1 : 0);
    QCOMPARE(round.multiplier(), 2);
    // Where "Екб" was added as a spelling it names the already open place; otherwise it is a miss
    // and a cross.
    if (afresh.isEmpty()) // the new spelling now names the open place
        QCOMPARE(round.answer(u"Екб"_s),
                 edited.contains("Екб") ? rounds::Said::AlreadyOpen : rounds::Said::Cross);
}

// A fifth column gives a question its multiplier, in the forms a spreadsheet keeps; the others
// follow the host's keys; what the host sets on a question with its own wins there.
void TestRoundPlay::theFileGivesAQuestionItsMultiplier() {
    // Question 1's empty multiplier means ×1. Questions 2 and 3 have their multipliers written in
    // two different forms. Question 4 has no fifth column at all.
    rounds::RoundPlay round = roundOf("вопрос;ответ;очки;текст;множитель\n"
                                      "1;кошка;40;;\n"
                                      "2;чай;50;;×2\n"
                                      "3;кино;28;Куда ходят?;х3\n"
                                      "4;зонт;10\n");
    QCOMPARE(round.multiplier(), 1);
    QVERIFY(round.nextQuestion());
    QCOMPARE(round.multiplier(), 2);
    QVERIFY(round.nextQuestion());
    QCOMPARE(round.multiplier(), 3);
    QCOMPARE(round.answer(u"кино"_s), rounds::Said::Opened);
    // Question 3 is played at its file multiplier: 28 × 3 = 84.
    QCOMPARE(round.bank(), 84);
    QVERIFY(round.nextQuestion());
    // Question 4 does not inherit question 3's ×3, because a multiplier from the file stays with
    // its own question.
    QCOMPARE(round.multiplier(), 1); // the file's multipliers are their questions' alone
    round.setMultiplier(2);
    QVERIFY(round.previousQuestion());
    // The ×2 set on question 4 does not reach question 3, whose file multiplier still holds.
    QCOMPARE(round.multiplier(), 3);
    round.setMultiplier(1); // the host's word
    // The host's ×1 overrides the file's ×3 on question 3, so the bank drops from 84 to 28.
    QCOMPARE(round.bank(), 28);
}

// A new show: every question as the file gives it, the first on the board, the multipliers
// as at the start; a bank given before can be given again.
void TestRoundPlay::aNewShowStartsAfresh() {
    rounds::RoundPlay round = roundOf("1;кошка;40\n2;чай;50;;2\n");
    // This copy is taken before play, so startAfresh can be compared to it for equality as a
    // whole.
    const rounds::RoundPlay atStart = round;
    round.setMultiplier(3);
    QCOMPARE(round.answer(u"кошка"_s), rounds::Said::Opened);
    QVERIFY(round.giveBank(1));
    QVERIFY(round.nextQuestion());
    round.setMultiplier(1);
    round.startAfresh();
    // Opened places, the given bank and the multipliers set by the host are all undone.
    QCOMPARE(round, atStart);
    QVERIFY(!round.bankGiven());
    QVERIFY(round.nextQuestion());
    // Question 2 is back at its file multiplier of 2, though the host had set 1 on it before the
    // new show.
    QCOMPARE(round.multiplier(), 2);
}

KIT_TEST_MAIN(TestRoundPlay)
#include "tst_round_play.moc"
