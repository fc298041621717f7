// The final game's moments on both boards: F6 plays «повтор» and changes nothing else; the host
// alone sees a repeated answer marked beside the second player's row, as it is typed; a grand
// total that reaches the pair's goal plays «победа» once a pair and glows in gold on the hall's
// screen, and the goal comes from quizkit.conf.

#include "board/board_controls.h"
#include "board_fixture.h"
#include "forms/hall_view.h"
#include "kit_test.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// One thing the host does in a test of the goal, and what the hall has heard and sees after it.
struct Step {
    enum Action { FirstTotal, SecondTotal, NewPair, NewPairRefused };
    Action action;
    QString points; // typed into the player's first points box before their "Итог"
    int wins;       // «победа» heard so far
    bool glowing;   // the grand total glowing in gold on the hall's screen
};
using Steps = QList<Step>;

// "Итог" of a player with these points in their first row's box, and nothing in the others.
Step first(const QString& points, int wins, bool glowing) {
    return {Step::FirstTotal, points, wins, glowing};
}
Step second(const QString& points, int wins, bool glowing) {
    return {Step::SecondTotal, points, wins, glowing};
}
Step newPair(int wins) {
    return {Step::NewPair, {}, wins, false};
}

const char* repeatMarkName(int question) {
    static const char* const names[] = {"RepeatMark1", "RepeatMark2", "RepeatMark3", "RepeatMark4",
                                        "RepeatMark5"};
    return names[question];
}

QLabel* repeatMarkOf(const QWidget& window, int question) {
    return window.findChild<QLabel*>(QString::fromLatin1(repeatMarkName(question)),
                                     Qt::FindDirectChildrenOnly);
}

// The answer boxes of each question: the first player's and the second player's.
const char* const firstAnswers[] = {"Text1", "Text3", "Text5", "Text7", "Text9"};
const char* const secondAnswers[] = {"Text13", "Text14", "Text16", "Text18", "Text20"};

// Which questions show the mark, as "1,3"; checks each mark is the window's only while it shows.
QString markedQuestions(const QWidget& window, const board::Board& board) {
    QStringList marked;
    for (int question = 0; question < 5; ++question) {
        const QLabel* mark = repeatMarkOf(window, question);
        if (bool(mark) != board.repeatMarks().isMarked(question))
            return u"a mark on the window that the board does not know, or the other way"_s;
        if (mark)
            marked << QString::number(question + 1);
    }
    return marked.join(u',');
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestFinalMoments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();
    void f6PlaysRepeatAndChangesNothingElse();
    void aRepeatedAnswerIsMarked_data();
    void aRepeatedAnswerIsMarked();
    void theMarkFollowsTheBoxesAsTheyChange();
    void theMarkIsTheHostsAlone_data();
    void theMarkIsTheHostsAlone();
    void reachingTheGoalWins_data();
    void reachingTheGoalWins();
    void f1TellsTheGoal_data();
    void f1TellsTheGoal();

private:
    void openBoard();
    void press(int key, Qt::KeyboardModifiers modifiers = {});
    void run(const Step& step);
    QList<kit::Cue> playedCues() const;

    std::optional<SettingsFolder> m_config;
    std::unique_ptr<BoardFixture> m_board;
    std::unique_ptr<QSignalSpy> m_played;
};

void TestFinalMoments::initTestCase_data() {
    addBoardRows();
}

void TestFinalMoments::init() {
    m_config.emplace();
    openBoard();
}

void TestFinalMoments::cleanup() {
    m_played.reset();
    m_board.reset();
    m_config.reset();
}

// The board of the running case, on the screen and active (its keys work), with the cues it
// plays heard.
void TestFinalMoments::openBoard() {
    QFETCH_GLOBAL(const board::BoardData*, program);
    m_played.reset();
    m_board = std::make_unique<BoardFixture>(*program);
    m_played = std::make_unique<QSignalSpy>(m_board->host->sound(), &kit::SoundPlayer::played);
    QVERIFY(m_board->showActive());
}

void TestFinalMoments::press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = m_board->window->focusWidget();
    QTest::keyClick(focused ? focused : m_board->window, Qt::Key(key), modifiers);
}

QList<kit::Cue> TestFinalMoments::playedCues() const {
    QList<kit::Cue> cues;
    for (const QList<QVariant>& call : *m_played)
        cues << call.front().value<kit::Cue>();
    return cues;
}

void TestFinalMoments::f6PlaysRepeatAndChangesNothingElse() {
    m_board->type("Text1", u"Гуньку"_s);
    m_board->click("Command1");
    m_board->type("Text13", u"Гуньку"_s); // typed, not yet scored: the host's alone
    const kit::FormState shown = m_board->window->state();
    const kit::FormState revealed = m_board->window->revealed();
    m_played->clear();

    press(Qt::Key_F6);
    QCOMPARE(playedCues(), QList{kit::Cue::Repeat});
    QCOMPARE(m_board->window->state(), shown);
    QCOMPARE(m_board->window->revealed(), revealed);
    QVERIFY(m_board->window->glows().empty());
    QCOMPARE(m_board->reports, QStringList());
    QCOMPARE(m_board->window->focusWidget(), m_board->box("Text13"));

    // Wherever the focus is, and each time it is pressed.
    m_board->window->findChild<QWidget*>(u"Command6"_s)->setFocus();
    press(Qt::Key_F6);
    QCOMPARE(playedCues(), (QList{kit::Cue::Repeat, kit::Cue::Repeat}));
}

void TestFinalMoments::aRepeatedAnswerIsMarked_data() {
    QTest::addColumn<QString>("firstAnswer");
    QTest::addColumn<QString>("secondAnswer");
    QTest::addColumn<int>("question");    // both typed in this question's rows, 0 to 4
    QTest::addColumn<QByteArray>("file"); // a host's answers file played; none where empty
    QTest::addColumn<bool>("marked");

    const QByteArray spellings = "1;Пульку и Бульку / Пулька и Булька;10\n1;Гуньку;35\n";
    QTest::newRow("the same answer") << u"Гуньку"_s << u"Гуньку"_s << 0 << QByteArray() << true;
    QTest::newRow("the last question") << u"Винтик"_s << u"Винтик"_s << 4 << QByteArray() << true;
    QTest::newRow("capitals, ё, blanks and punctuation, which a player does not say")
        << u"Желтые брюки"_s << u"  жёлтые   БРЮКИ!"_s << 1 << QByteArray() << true;
    QTest::newRow("an answer no table holds")
        << u"Незнайку"_s << u"незнайку"_s << 2 << QByteArray() << true;
    QTest::newRow("another answer") << u"Гуньку"_s << u"Пончика"_s << 0 << QByteArray() << false;
    QTest::newRow("nearly the same") << u"Гуньку"_s << u"Гунька"_s << 0 << QByteArray() << false;
    QTest::newRow("the second player silent")
        << u"Гуньку"_s << QString() << 0 << QByteArray() << false;
    QTest::newRow("the first player silent")
        << QString() << u"Гуньку"_s << 3 << QByteArray() << false;
    QTest::newRow("nothing but punctuation") << u"?"_s << u"?"_s << 0 << QByteArray() << false;
    QTest::newRow("two spellings of one answer of the host's file")
        << u"Пульку и Бульку"_s << u"пулька и булька"_s << 0 << spellings << true;
    QTest::newRow("two answers of the host's file")
        << u"Пульку и Бульку"_s << u"Гуньку"_s << 0 << spellings << false;
}

// Each case types both answers of one question; only that question is marked, and only where
// the answers are one.
void TestFinalMoments::aRepeatedAnswerIsMarked() {
    QFETCH(QString, firstAnswer);
    QFETCH(QString, secondAnswer);
    QFETCH(int, question);
    QFETCH(QByteArray, file);
    QFETCH(bool, marked);
    if (!file.isEmpty()) {
        QFile answers(m_config->filePath(u"ответы.csv"_s));
        QVERIFY(answers.open(QIODevice::WriteOnly) && answers.write(file) == file.size());
        answers.close();
        QVERIFY(m_board->window->perform(
            [this, &answers] { m_board->board->loadAnswers(answers.fileName()); }));
    }
    m_board->type(firstAnswers[question], firstAnswer);
    m_board->type(secondAnswers[question], secondAnswer);
    QCOMPARE(markedQuestions(*m_board->window, *m_board->board),
             marked ? QString::number(question + 1) : QString());
    // The same words as another question's answers are no repeat.
    const int other = (question + 1) % 5;
    m_board->type(firstAnswers[other], firstAnswer);
    m_board->type(secondAnswers[question], QString());
    QCOMPARE(markedQuestions(*m_board->window, *m_board->board), QString());
}

// The mark comes and goes with each key the host types in either box, stays through the row's
// click (which scores as ever) and «очистка», goes with a new pair, and comes with a file that
// makes two spellings one answer.
void TestFinalMoments::theMarkFollowsTheBoxesAsTheyChange() {
    const auto marked = [this] { return markedQuestions(*m_board->window, *m_board->board); };
    m_board->type("Text3", u"труба"_s);
    m_board->box("Text14")->setFocus();
    kit_test::typeText(m_board->box("Text14"), u"труб"_s);
    QCOMPARE(marked(), QString());
    kit_test::typeText(m_board->box("Text14"), u"а"_s);
    QCOMPARE(marked(), u"2"_s);
    kit_test::typeText(m_board->box("Text14"), u"ч"_s);
    QCOMPARE(marked(), QString());
    QTest::keyClick(m_board->box("Text14"), Qt::Key_Backspace);
    QCOMPARE(marked(), u"2"_s);
    m_board->type("Text3", u"скрипка"_s); // the first player's box changed
    QCOMPARE(marked(), QString());
    m_board->type("Text3", u"труба"_s);
    QCOMPARE(marked(), u"2"_s);

    m_board->click("Command2");
    m_board->click("Command9");
    QCOMPARE(marked(), u"2"_s);
    QCOMPARE(m_board->read("Text4"), m_board->read("Text15")); // both scored alike
    m_board->click("Command7"); // «очистка»: the first player's column white, still compared
    QCOMPARE(marked(), u"2"_s);

    m_board->answer = true;
    press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(marked(), QString());

    // Two spellings of one answer are one answer once a file says so.
    m_board->type("Text5", u"Медуницу"_s);
    m_board->type("Text16", u"Медуница"_s);
    QCOMPARE(marked(), QString());
    const QString path = m_config->filePath(u"ответы.csv"_s);
    QFile file(path);
    const QByteArray answers = "1;Медуницу / Медуница;24\n"; // one table for every row
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(answers) == answers.size());
    file.close();
    QVERIFY(m_board->window->perform([this, &path] { m_board->board->loadAnswers(path); }));
    QCOMPARE(marked(), u"3"_s);
}

void TestFinalMoments::theMarkIsTheHostsAlone_data() {
    QTest::addColumn<int>("zoom"); // 0 for full screen
    QTest::newRow("100 %") << 100;
    QTest::newRow("50 %") << 50;
    QTest::newRow("full screen") << 0;
}

// The mark stands right of the second player's answer box, in the middle of its height, on the
// form and over no other control, at every size; a screen reader names it; the hall's screen,
// what is revealed and the overlays never have it.
void TestFinalMoments::theMarkIsTheHostsAlone() {
    QFETCH(int, zoom);
    m_board->host->audience().setOpen(true);
    if (zoom)
        m_board->host->stage().setZoomPercent(zoom);
    else
        QTest::keyClick(m_board->window, Qt::Key_F11);
    QTRY_VERIFY(zoom || m_board->window->isFullScreen());
    m_board->type("Text7", u"гусли"_s);
    m_board->type("Text18", u"Гусли"_s);
    m_board->click("Command11");

    const QLabel* mark = repeatMarkOf(*m_board->window, 3);
    QVERIFY(mark && mark->isVisible());
    QCOMPARE(mark->text(), u"повтор"_s);
    QCOMPARE(
        QAccessible::queryAccessibleInterface(const_cast<QLabel*>(mark))->text(QAccessible::Name),
        u"Повтор: второй игрок назвал тот же ответ, что и первый, на вопрос 4"_s);
    const QRect box = m_board->box("Text18")->geometry();
    const QRect place = mark->geometry();
    const QString where = QDebug::toString(place) + u" beside "_s + QDebug::toString(box);
    QVERIFY2(place.left() > box.right() && place.left() - box.right() <= 8, qPrintable(where));
    QVERIFY2(std::abs(place.center().y() - box.center().y()) <= 1, qPrintable(where));
    QVERIFY2(m_board->window->formArea().contains(place), qPrintable(where));
    QVERIFY(mark->sizeHint().width() <= mark->width());
    for (const QWidget* other : m_board->window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != mark && other->isVisible())
            QVERIFY2(!other->geometry().intersects(place),
                     qPrintable(other->objectName() + u" under the mark"_s));

    for (const kit::ControlState& control : m_board->window->revealed())
        QVERIFY2(!control.name.startsWith(u"RepeatMark"_s), qPrintable(control.name));
    QVERIFY(!m_board->window->overlays().contains(u"RepeatMark4"_s));
    QVERIFY(m_board->window->glows().empty());
    const kit::HallView* hall = m_board->host->audience().view();
    QVERIFY(hall);
    for (const QLabel* label : hall->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(u"повтор"_s) &&
                     !label->objectName().startsWith(u"RepeatMark"_s),
                 qPrintable(label->objectName()));
}

void TestFinalMoments::reachingTheGoalWins_data() {
    QTest::addColumn<QByteArray>("settings"); // quizkit.conf; none where empty
    QTest::addColumn<Steps>("steps");

    QTest::newRow("one short of 200")
        << QByteArray() << Steps{first(u"150"_s, 0, false), second(u"49"_s, 0, false)};
    QTest::newRow("exactly 200") << QByteArray()
                                 << Steps{first(u"150"_s, 0, false), second(u"50"_s, 1, true)};
    QTest::newRow("one over") << QByteArray()
                              << Steps{first(u"150"_s, 0, false), second(u"51"_s, 1, true)};
    QTest::newRow("a fractional first total, half a point short")
        << QByteArray() << Steps{first(u"150,5"_s, 0, false), second(u"49"_s, 0, false)};
    QTest::newRow("a fractional first total, half a point over")
        << QByteArray() << Steps{first(u"150,5"_s, 0, false), second(u"50"_s, 1, true)};
    QTest::newRow("the second player alone, before the first player's total")
        << QByteArray() << Steps{second(u"200"_s, 1, true)};
    QTest::newRow("the goal of quizkit.conf")
        << "[final]\ngoal=120\n"_ba
        << Steps{first(u"70"_s, 0, false), second(u"49"_s, 0, false), second(u"50"_s, 1, true)};
    QTest::newRow("a goal quizkit.conf cannot give is 200")
        << "[final]\ngoal=сто\n"_ba
        << Steps{first(u"100"_s, 0, false), second(u"99"_s, 0, false), second(u"100"_s, 1, true)};
    QTest::newRow("a second click at the goal plays nothing more")
        << QByteArray()
        << Steps{first(u"150"_s, 0, false), second(u"50"_s, 1, true), second(u"50"_s, 1, true),
                 second(u"90"_s, 1, true)};
    QTest::newRow("corrected below the goal, and up again: the glow alone follows")
        << QByteArray()
        << Steps{first(u"150"_s, 0, false), second(u"50"_s, 1, true), second(u"40"_s, 1, false),
                 second(u"60"_s, 1, true)};
    QTest::newRow("the first player's total corrected, then the second's")
        << QByteArray()
        << Steps{first(u"150"_s, 0, false), second(u"50"_s, 1, true), first(u"100"_s, 1, true),
                 second(u"50"_s, 1, false)};
    QTest::newRow("a new pair starts afresh")
        << QByteArray()
        << Steps{first(u"150"_s, 0, false),  second(u"50"_s, 1, true), newPair(1),
                 second(u"199"_s, 1, false), first(u"1"_s, 1, false),  second(u"199"_s, 2, true)};
    QTest::newRow("«Нет» to a new pair keeps the pair's win")
        << QByteArray()
        << Steps{first(u"150"_s, 0, false),
                 second(u"50"_s, 1, true),
                 {Step::NewPairRefused, {}, 1, true},
                 second(u"50"_s, 1, true)};
}

void TestFinalMoments::run(const Step& step) {
    switch (step.action) {
    case Step::FirstTotal:
        m_board->type("Text2", step.points);
        m_board->click("Command6");
        return;
    case Step::SecondTotal:
        m_board->type("Text12", step.points);
        m_board->click("Command13");
        return;
    case Step::NewPair:
    case Step::NewPairRefused:
        m_board->answer = step.action == Step::NewPair;
        press(Qt::Key_N, Qt::ControlModifier);
        return;
    }
}

// After each step: how many times «победа» was asked for, and whether the grand total glows in
// gold on the hall's screen; never a glow on the host's window, whose grand total keeps its
// colours.
void TestFinalMoments::reachingTheGoalWins() {
    QFETCH(QByteArray, settings);
    QFETCH(Steps, steps);
    if (!settings.isEmpty()) {
        QVERIFY(m_config->writeSettings(settings));
        openBoard();
    }
    m_board->host->audience().setOpen(true);
    const kit::HallView& hall = *m_board->host->audience().view();
    QLineEdit& grand = *m_board->box("Text23");
    const QPalette hostColours = grand.palette();
    const kit::Glows gold{{u"Text23"_s, kit::Glow::Gold}};
    for (int number = 1; const Step& step : steps) {
        run(step);
        const QString at = u"step %1"_s.arg(number++);
        QVERIFY2(m_board->reports.isEmpty(),
                 qPrintable(at + u": "_s + m_board->reports.join(u'\n')));
        QVERIFY2(playedCues().count(kit::Cue::Win) == step.wins,
                 qPrintable(at + u": «победа» "_s +
                            QString::number(playedCues().count(kit::Cue::Win)) + u" times"_s));
        QVERIFY2(m_board->window->glows() == (step.glowing ? gold : kit::Glows()), qPrintable(at));
        QVERIFY2(hall.glows() == m_board->window->glows(), qPrintable(at));
        QVERIFY2(grand.palette() == hostColours, qPrintable(at));
    }
}

void TestFinalMoments::f1TellsTheGoal_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("goal");
    QTest::addColumn<QString>("told"); // a value not taken, as F1 tells it; empty for none
    QTest::newRow("no file") << QByteArray() << 200 << QString();
    QTest::newRow("set") << "[final]\ngoal=150\n"_ba << 150 << QString();
    QTest::newRow("a word") << "[final]\ngoal=много\n"_ba << 200
                            << u"goal=«много» в разделе [final] не подходит"_s;
    QTest::newRow("too large") << "[final]\ngoal=10001\n"_ba << 200
                               << u"от 1 до 10000. Цель пары — 200 очков, как по умолчанию."_s;
    QTest::newRow("empty") << "[final]\ngoal=\n"_ba << 200 << u"goal=«»"_s;
}

void TestFinalMoments::f1TellsTheGoal() {
    QFETCH(QByteArray, settings);
    QFETCH(int, goal);
    QFETCH(QString, told);
    if (!settings.isEmpty()) {
        QVERIFY(m_config->writeSettings(settings));
        openBoard();
    }
    QCOMPARE(m_board->board->goal(), goal);
    press(Qt::Key_F1);
    QCOMPARE(m_board->shownHelp.size(), 1);
    const QString help = m_board->shownHelp.front();
    QVERIFY2(help.contains(u"Цель пары: общий итог %1 или больше"_s.arg(goal)), qPrintable(help));
    QVERIFY2(help.contains(QDir::toNativeSeparators(m_config->path())), qPrintable(help));
    QVERIFY2(help.contains(u"F6"_s), qPrintable(help));
    if (told.isEmpty())
        QVERIFY2(!help.contains(u"не подходит"_s), qPrintable(help));
    else
        QVERIFY2(help.contains(told), qPrintable(help));
}

KIT_TEST_MAIN(TestFinalMoments)
#include "tst_final_moments.moc"
