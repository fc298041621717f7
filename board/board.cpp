#include "board/board.h"

#include "answers/answers_file.h"
#include "board/board_controls.h"
#include "forms/conversions.h"
#include "host/host_window.h"
#include "messages/utf8.h"
#include "sound/sound_player.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace board {
namespace {

struct AnswerRow {
    kit::ControlName button;
    kit::ControlName answerBox;
    kit::ControlName pointsBox;
    int question;              // index into the tables the board plays
    kit::ControlName nextStop; // where Enter in the answer box goes after the row's click
};

// clang-format off
constexpr std::array<AnswerRow, 10> answerRows{{
    {control::Command1,  control::Text1,   control::Text2,   0, control::Text3},
    {control::Command2,  control::Text3,   control::Text4,   1, control::Text5},
    {control::Command3,  control::Text5,   control::Text6,   2, control::Text7},
    {control::Command4,  control::Text7,   control::Text8,   3, control::Text9},
    {control::Command5,  control::Text9,   control::Text10,  4, control::Command6},
    {control::Command8,  control::Text13,  control::Text12,  0, control::Text14},
    {control::Command9,  control::Text14,  control::Text15,  1, control::Text16},
    {control::Command10, control::Text16,  control::Text17,  2, control::Text18},
    {control::Command11, control::Text18,  control::Text19,  3, control::Text20},
    {control::Command12, control::Text20,  control::Text21,  4, control::Command13},
}};
// clang-format on

constexpr kit::BgrColour hidingWhite = 0x00FFFFFF;

// The final game's cues: a row that scores or not, the clock at zero, a repeated answer, the
// pair's win.
constexpr std::array boardCues{kit::Cue::Right, kit::Cue::Wrong, kit::Cue::Time, kit::Cue::Repeat,
                               kit::Cue::Win};

answers::BoardTables builtInTables(const BoardData& data) {
    answers::BoardTables tables;
    for (std::size_t question = 0; question < tables.size(); ++question)
        tables[question] = answers::builtInTable(*data.tables[question]);
    return tables;
}

// The answer boxes of each question, the first player's and the second's, for the marks of
// repeated answers.
template <std::size_t... question>
constexpr std::array<RepeatMarks::Question, 5> questionsOf(std::index_sequence<question...>) {
    return {{{answerRows[question].answerBox, answerRows[question + 5].answerBox}...}};
}
constexpr auto answerBoxesOfQuestions = questionsOf(std::make_index_sequence<5>());

// The grand total as the number it is: 16-bit before the first player's first "Итог", a double
// once it has been added.
double numberOf(const kit::LooseValue& total) {
    return total.kind() == kit::LooseValue::Kind::Short ? total.shortValue() : total.doubleValue();
}

// One question's table plays every row; five give row n of each player question n.
answers::BoardTables tablesOfFile(const std::vector<answers::QuestionTable>& questions) {
    answers::BoardTables tables;
    for (std::size_t question = 0; question < tables.size(); ++question)
        tables[question] = questions.size() == 1 ? questions.front() : questions.at(question);
    return tables;
}

} // namespace

Board::Board(kit::HostWindow& host, const BoardData& data, Countdown::Clock clock)
    : m_window(host.window())
    , m_sound(host.useSound())
    , m_tables(builtInTables(data))
    , m_repeats(host, answerBoxesOfQuestions, m_tables)
    , m_file(m_window, answers::boardAnswers, {u"Открыть файл ответов"_s, u"Таблицы ответов"_s})
    , m_final(kit::readFinalSettings())
    , m_clock(m_window, data.clock, readCountdownSettings(), std::move(clock))
    , m_notice(m_window) {
    QObject::connect(&host.stage(), &kit::Stage::laidOut, &m_window, [this] { m_notice.follow(); });
    m_sound.setCues(boardCues);
    for (int row = 0; row < int(answerRows.size()); ++row)
        m_window.onClick(answerRows[row].button, [this, row] { scoreRow(row); });
    m_window.onClick(control::Command6, [this] { totalFirstPlayer(); });
    m_window.onClick(control::Command13, [this] { totalSecondPlayer(); });
    m_window.onClick(control::Command7, [this] { hideFirstPlayer(); });
    host.addKeys(keys());
    m_clock.setWhenZero([this] { m_sound.play(kit::Cue::Time); });
    host.setAbout([this] { return about(); });
}

kit::WindowKeys Board::keys() {
    // Enter in an answer box clicks its row, which reveals, and passes the focus on.
    std::vector<kit::KeyAction> enterInAnswers;
    for (const AnswerRow& wiring : answerRows)
        enterInAnswers.push_back({.press = kit::EnterIn{wiring.answerBox}, .run = [this, wiring] {
                                      if (m_window.click(wiring.button))
                                          m_window.focus(wiring.nextStop);
                                  }});
    const auto press = [](QKeySequence key, std::function<void()> run) {
        return std::vector{kit::KeyAction{.press = key, .run = std::move(run)}};
    };
    kit::WindowKeys keys{
        {.keys = u"Enter в поле ответа"_s,
         .does = u"то же, что кнопка этой строки, и переход к следующему ответу того же игрока "
                 u"(после пятого — к его кнопке «Итог»)"_s,
         .actions = enterInAnswers,
         .reveal = kit::Reveal::No},
        {.keys = u"F6"_s,
         .does = u"звук «повтор»: второй игрок повторил ответ первого"_s,
         .actions = press(Qt::Key_F6, [this] { m_sound.play(kit::Cue::Repeat); }),
         .reveal = kit::Reveal::No},
        {.keys = u"Ctrl+N"_s,
         .does = u"очистить доску для новой пары игроков (ответы остаются те же)"_s,
         .actions = press(QKeySequence::New, [this] { startNewPair(); })},
        {.keys = u"Ctrl+O"_s,
         .does = u"открыть файл ответов"_s,
         .actions = press(QKeySequence::Open, [this] { chooseAnswers(); })},
        {.keys = u"F5"_s,
         .does = u"прочитать открытый файл ответов заново после правки"_s,
         .actions = press(Qt::Key_F5, [this] { reloadAnswers(); })},
    };
    for (kit::WindowKey& key : m_clock.keys([this] { return playerInFocus(); }))
        keys.push_back(std::move(key));
    return keys;
}

void Board::scoreRow(int row) {
    const AnswerRow& wiring = answerRows[row];
    m_answers[row] = kit::LooseValue(m_window.text(wiring.answerBox));
    m_window.settle(wiring.answerBox); // the hall sees the answer with its points
    const kit::LooseValue answer = m_answers[row];
    const QString points = answers::pointsFor(answer, m_tables[wiring.question]);
    m_window.setText(wiring.pointsBox, points);
    m_sound.play(points == u"0"_s ? kit::Cue::Wrong : kit::Cue::Right);
}

// Points read into a total are settled by it: the hall sees them with the total.
double Board::pointsIn(kit::ControlName box) const {
    m_window.settle(box);
    return kit::numberFromText(m_window.text(box));
}

void Board::totalFirstPlayer() {
    m_clock.stopFor(Countdown::Player::First);
    // The boxes are read in this order, and summed from row 5 up to row 1.
    const double row4 = pointsIn(control::Text8);
    const double row3 = pointsIn(control::Text6);
    const double row2 = pointsIn(control::Text4);
    const double row1 = pointsIn(control::Text2);
    const double row5 = pointsIn(control::Text10);
    const double sum = kit::checkFloat(row5 + row4 + row3 + row2 + row1);
    m_playerTotal1 = kit::LooseValue(sum);
    m_window.setText(control::Text11, kit::textFromValue(m_playerTotal1));
}

void Board::totalSecondPlayer() {
    m_clock.stopFor(Countdown::Player::Second);
    // The boxes are read in this order, and summed from row 1 down to row 5.
    const double row2 = pointsIn(control::Text15);
    const double row3 = pointsIn(control::Text17);
    const double row4 = pointsIn(control::Text19);
    const double row5 = pointsIn(control::Text21);
    const double row1 = pointsIn(control::Text12);
    const double sum = kit::checkFloat(row1 + row2 + row3 + row4 + row5);
    m_playerTotal2 = kit::shortFromNumber(sum); // the second player's total is 16-bit
    m_window.setText(control::Text22, kit::textFromShort(m_playerTotal2));
    // The grand total takes the first player's total as the last first "Итог" left it.
    const kit::LooseValue grand = kit::addValues(kit::LooseValue(m_playerTotal2), m_playerTotal1);
    m_window.setText(control::Text23, kit::textFromValue(grand));
    judgeGrandTotal(grand);
}

// A grand total that reaches the goal glows in gold on the hall's screen, and the first time for
// the pair «победа» plays; a total corrected below the goal glows no longer.
void Board::judgeGrandTotal(const kit::LooseValue& grand) {
    const bool reached = numberOf(grand) >= m_final.goal;
    m_window.setGlow(control::Text23, reached ? std::optional(kit::Glow::Gold) : std::nullopt);
    if (reached && !m_winPlayed) {
        m_winPlayed = true;
        m_sound.play(kit::Cue::Win);
    }
}

void Board::hideFirstPlayer() {
    for (const kit::ControlName box :
         {control::Text1, control::Text2, control::Text3, control::Text4, control::Text5,
          control::Text6, control::Text7, control::Text8, control::Text9, control::Text10})
        m_window.setTextColour(box, hidingWhite);
}

void Board::startNewPair() {
    if (!m_window.ask(u"Очистить доску для новой пары игроков?"_s))
        return;
    clearBoard();
    m_clock.reset();
}

// The second player's time is counted while the focus is in one of their rows.
Countdown::Player Board::playerInFocus() const {
    const QWidget* focused = m_window.focusWidget();
    const QString name = focused ? focused->objectName() : QString();
    const auto inRow = [&name](const AnswerRow& row) {
        return name == kit::fromUtf8(row.answerBox.text()) ||
               name == kit::fromUtf8(row.pointsBox.text()) ||
               name == kit::fromUtf8(row.button.text());
    };
    const bool second = std::any_of(answerRows.begin() + 5, answerRows.end(), inRow);
    return second ? Countdown::Player::Second : Countdown::Player::First;
}

void Board::clearBoard() {
    m_window.resetTextBoxes();
    m_answers = {};
    m_playerTotal1 = {};
    m_playerTotal2 = 0;
    m_window.setGlow(control::Text23, std::nullopt);
    m_winPlayed = false;
    m_repeats.refresh();
    m_window.focus(answerRows.front().answerBox);
}

QString Board::about() const {
    const QString tables =
        m_file.path().isEmpty()
            ? u"Ответы: встроенные таблицы программы. Свой файл ответов открывает Ctrl+O."_s
            : u"Ответы из файла: %1"_s.arg(QDir::toNativeSeparators(m_file.path()));
    const QString refused = m_file.refusedNote();
    QString goal = u"Цель пары: общий итог %1 или больше — звучит «победа» (файл настроек %2, "
                   u"раздел [final], goal=)."_s.arg(QString::number(m_final.goal),
                                                    QDir::toNativeSeparators(m_final.file));
    for (const QString& note : m_final.notes)
        goal += u'\n' + note;
    return tables + (refused.isEmpty() ? QString() : u'\n' + refused) + u'\n' + m_clock.about() +
           u'\n' + goal;
}

// Other tables may make other answers alike: the marks of repeats look again.
void Board::useTables(answers::BoardTables tables) {
    m_tables = std::move(tables);
    m_repeats.refresh();
}

void Board::loadAnswers(const QString& path) {
    useTables(tablesOfFile(m_file.read(path)));
}

// The file played is read again, or where none is, the file refused, which the host has mended
// since; a line on the window says so, for a few seconds.
void Board::reloadAnswers() {
    auto questions = m_file.readAgain();
    if (!questions)
        return;
    useTables(tablesOfFile(*questions));
    m_notice.tell(u"Файл ответов прочитан заново: %1"_s.arg(QFileInfo(m_file.path()).fileName()));
}

void Board::chooseAnswers() {
    if (auto questions = m_file.choose())
        useTables(tablesOfFile(*questions));
}

} // namespace board
