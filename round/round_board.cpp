#include "round/round_board.h"

#include "board/answers_dialog.h"
#include "board/answers_file.h"
#include "common/host_window.h"
#include "common/kit_error.h"
#include "common/loose_value.h"
#include "common/message_words.h"
#include "common/sound/sound_player.h"
#include "common/utf8.h"
#include "round/round_controls.h"
#include "scoreboard/game_recording.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace rounds {

RoundBoard::RoundBoard(kit::HostWindow& host, scoreboard::LockTiming timing,
                       const QString& startFile)
    : m_window(host.window())
    , m_sound(host.useSound())
    , m_timing(timing)
    , m_follower(timing) {
    m_window.onEnter(
        control::Said, [this] { judgeSaid(); }, kit::FormWindow::Reveal::Yes);
    for (int index = 0; index < placeCount; ++index) {
        m_window.onClick(control::places[std::size_t(index)].button,
                         [this, index] { openPlace(index); });
        m_window.onKey(QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_1 + index)),
                       [this, index] { openPlace(index); });
    }
    m_window.onClick(control::Cross, [this] { addCross(); });
    m_window.onKey(Qt::Key_F6, [this] { addCross(); });
    for (int multiplier = 1; multiplier <= 3; ++multiplier)
        m_window.onKey(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_0 + multiplier)),
                       [this, multiplier] { setMultiplier(multiplier); });
    m_window.onKey(Qt::Key_PageDown, [this] { nextQuestion(); });
    m_window.onKey(Qt::Key_PageUp, [this] { previousQuestion(); });
    m_window.onClick(control::Give1, [this] { giveBank(0); });
    m_window.onKey(Qt::Key_F9, [this] { giveBank(0); });
    m_window.onClick(control::Give2, [this] { giveBank(1); });
    m_window.onKey(Qt::Key_F10, [this] { giveBank(1); });
    m_window.onUndo([this] { takeBack(); });
    m_window.onKey(QKeySequence::New, [this] { askForNewShow(); });
    m_window.onKey(QKeySequence::Open, [this] { chooseQuestions(); });
    m_window.onKey(Qt::Key_F5, [this] { reloadQuestions(); });
    // The hint is laid out only where it will show: not for questions about to replace it.
    if (startFile.isEmpty())
        showHowToOpen();
    else
        host.whenPlaced([this, startFile] {
            try {
                loadQuestions(startFile);
            } catch (const kit::KitError&) {
                showHowToOpen();
                throw; // its message, over the window
            }
        });
    host.setProgramHelp([this] { return help(); });
    QObject::connect(&m_follower, &scoreboard::TotalsFollower::totalsRead, &m_window,
                     [this](const QString& total1, const QString& total2) {
                         showTotals(total1, total2);
                         m_window.revealControls({control::Total1, control::Total2});
                     });
    m_follower.follow(QFileInfo(scoreboard::scoreFileName.toString()).absoluteFilePath(),
                      std::nullopt);
    m_follower.look();
}

void RoundBoard::play(std::vector<board::QuestionTable> questions) {
    m_round.emplace(std::move(questions));
    show();
    // The hall sees the new board at once, though questions read at start come with no action.
    std::vector<kit::ControlName> board{control::Question, control::Crosses, control::Bank,
                                        control::Multiplier};
    for (const control::PlaceControls& place : control::places)
        board.insert(board.end(), {place.answer, place.points});
    m_window.revealControls(board);
    backToSaid();
}

void RoundBoard::loadQuestions(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    std::vector<board::QuestionTable> questions = board::readAnswersFile(file, board::roundAnswers);
    m_file = file;
    m_window.setWindowTitle(board::titleWithFile(kit::fromUtf8(m_window.form().caption), m_file));
    play(std::move(questions));
}

void RoundBoard::reloadQuestions() {
    if (m_file.isEmpty()) {
        QApplication::beep();
        return;
    }
    loadQuestions(m_file);
}

void RoundBoard::chooseQuestions() {
    const QString file =
        board::askForAnswersFile(m_window, u"Открыть файл вопросов раунда"_s, m_file);
    if (!file.isEmpty())
        loadQuestions(file);
}

void RoundBoard::showHowToOpen() {
    m_window.setText(control::Question, u"Откройте файл вопросов: Ctrl+O"_s);
}

RoundPlay& RoundBoard::playing() {
    if (!m_round)
        throw kit::KitError(u"Вопросов ещё нет.\nОткройте файл вопросов раунда: Ctrl+O."_s);
    return *m_round;
}

void RoundBoard::judgeSaid() {
    const QString said = m_window.text(control::Said);
    const Said outcome = playing().answer(said);
    m_window.setText(control::Said, QString());
    show();
    if (outcome == Said::Nothing)
        QApplication::beep();
    else
        m_sound.play(outcome == Said::Opened ? kit::Cue::Right : kit::Cue::Wrong);
}

void RoundBoard::openPlace(int index) {
    if (!playing().open(index))
        QApplication::beep(); // open already, or no answer there
    else
        m_sound.play(kit::Cue::Right);
    show();
    backToSaid();
}

void RoundBoard::addCross() {
    if (playing().addCross())
        m_sound.play(kit::Cue::Wrong);
    else
        QApplication::beep(); // three crosses stand already: a fourth is not shown
    show();
    backToSaid();
}

void RoundBoard::setMultiplier(int multiplier) {
    playing().setMultiplier(multiplier);
    show();
    backToSaid();
}

void RoundBoard::nextQuestion() {
    if (!playing().nextQuestion())
        QApplication::beep();
    show();
    backToSaid();
}

void RoundBoard::previousQuestion() {
    if (!playing().previousQuestion())
        QApplication::beep();
    show();
    backToSaid();
}

void RoundBoard::giveBank(int team) {
    RoundPlay& round = playing();
    if (round.bankGiven())
        throw kit::KitError(u"Банк вопроса %1 уже отдан: за вопрос его отдают один раз.\nДальше "
                            u"можно открывать ответы для зала; к следующему вопросу — PgDn."_s.arg(
                                round.question()));
    const double bank = round.bank();
    const std::optional<scoreboard::CycleResult> result = scoreboard::recordGameAsking(
        m_window, [team, bank] { return team == 0 ? bank : 0.0; },
        [team, bank] { return team == 1 ? bank : 0.0; }, m_timing);
    if (!result)
        return;
    round.giveBank();
    m_lastWrite = LastWrite{.game = result->game, .question = round.question()};
    showTotals(kit::textFromValue(result->teamTotal1), result->teamTotal2);
    m_follower.follow(result->game.path, result->game.written);
    show();
    m_sound.play(kit::Cue::Score);
    backToSaid();
}

void RoundBoard::askForNewShow() {
    const std::optional<scoreboard::NewShow> show =
        scoreboard::startNewShowAsking(m_window, m_timing);
    if (!show)
        return;
    if (show->reset)
        m_lastWrite = LastWrite{.game = *show->reset, .question = 0};
    else
        m_lastWrite.reset(); // no totals before it to go back to
    showTotals(u"0"_s, u"0"_s);
    m_follower.follow(show->path, show->reset ? std::optional(show->reset->written) : std::nullopt);
    backToSaid();
}

void RoundBoard::takeBack() {
    if (!m_lastWrite)
        throw kit::KitError(u"Отменять нечего: в этом окне ещё не отдавали банк и не начинали "
                            u"новую игру, или последнее уже отменено.\nОтменить можно только "
                            u"последнее — отданный банк или новую игру, и только один раз."_s);
    const LastWrite last = *m_lastWrite;
    if (scoreboard::takeBackGame(last.game, m_timing) == scoreboard::TakeBack::FileChanged)
        throw kit::KitError(
            u"%1 нельзя отменить: после этого файл итогов %2 изменился — его записала другая "
            u"программа или его исправили вручную, и итоги уже включают более позднюю игру.\n"
            u"Итоги не изменились. Чтобы исправить их, запишите на табло счёта игру с "
            u"отрицательными очками."_s.arg(last.question ? u"Отданный банк"_s : u"Новую игру"_s,
                                            kit::quotedPath(last.game.path)));
    m_lastWrite.reset();
    showTotals(last.game.before.first, last.game.before.second);
    m_follower.follow(last.game.path, std::nullopt);
    if (m_round && last.question == m_round->question())
        m_round->takeBankBack();
    if (m_round)
        show();
    backToSaid();
}

void RoundBoard::showTotals(const QString& total1, const QString& total2) {
    m_window.setText(control::Total1, total1);
    m_window.setText(control::Total2, total2);
}

kit::ProgramHelp RoundBoard::help() const {
    const QList<kit::KeyHelp> keys{
        {u"Enter в поле «сказал игрок»"_s,
         u"открыть названный ответ (верно) или поставить крест (неверно)"_s},
        {u"Alt+1 … Alt+8"_s, u"открыть этот ответ, что бы ни сказал игрок"_s},
        {u"F6"_s, u"поставить крест (их показывается три)"_s},
        {u"Ctrl+1, Ctrl+2, Ctrl+3"_s, u"банк ×1, ×2, ×3 (до следующей смены)"_s},
        {u"F9, F10"_s,
         u"отдать банк первой или второй команде: он прибавится к её итогу в a.txt"_s},
        {u"Ctrl+Z"_s, u"отменить последний отданный банк или новую игру"_s},
        {u"PgDn, PgUp"_s, u"следующий и предыдущий вопрос"_s},
        {u"Ctrl+N"_s, u"начать новую игру: итоги в a.txt станут 0 и 0"_s},
        {u"Ctrl+O"_s, u"открыть файл вопросов раунда"_s},
        {u"F5"_s, u"прочитать открытый файл вопросов заново после правки"_s},
    };
    const QString questions =
        m_file.isEmpty()
            ? u"Вопросов пока нет: откройте файл вопросов раунда (Ctrl+O). В нём по строке на "
              u"ответ: номер вопроса, ответ и очки, как в файле ответов табло."_s
            : u"Вопросы из файла: %1"_s.arg(QDir::toNativeSeparators(m_file));
    const QString totals =
        u"Итоги команд хранятся в файле %1, общем с табло счёта, запущенными из той же папки."_s
            .arg(QDir::toNativeSeparators(
                QFileInfo(scoreboard::scoreFileName.toString()).absoluteFilePath()));
    return {keys, questions + u'\n' + totals};
}

void RoundBoard::show() {
    const RoundPlay& round = playing();
    m_window.setText(control::Question,
                     u"Вопрос %1 из %2"_s.arg(round.question()).arg(round.questionCount()));
    for (int index = 0; index < placeCount; ++index)
        showPlace(index);
    m_window.setText(control::Crosses, QStringList(round.crosses(), u"X"_s).join(u' '));
    m_window.setText(control::Bank, QString::number(round.bank()));
    m_window.setText(control::Multiplier, u"×%1"_s.arg(round.multiplier()));
}

// A hidden place shows its number; an open one its answer and points. A place the question has
// no answer for stays empty.
void RoundBoard::showPlace(int index) {
    const control::PlaceControls& controls = control::places[std::size_t(index)];
    const std::vector<Place>& places = playing().places();
    const bool exists = index < int(places.size());
    const bool open = exists && places[std::size_t(index)].open;
    const QString number = QString::number(index + 1);
    m_window.setText(controls.answer,
                     open ? places[std::size_t(index)].answer : (exists ? number : QString()));
    m_window.setText(controls.points,
                     open ? QString::number(places[std::size_t(index)].points) : QString());
    auto* answer = m_window.control<QLineEdit>(controls.answer);
    answer->setAccessibleName(
        open ? u"Ответ %1: %2, %3"_s.arg(number, places[std::size_t(index)].answer,
                                         QString::number(places[std::size_t(index)].points))
             : u"Ответ %1: закрыт"_s.arg(number));
}

void RoundBoard::backToSaid() {
    m_window.focus(control::Said);
}

} // namespace rounds
