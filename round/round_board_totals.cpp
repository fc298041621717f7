// The main rounds' board and the totals in "a.txt": a bank given, a new show, and each taken
// back. Each write is kept with the board just before the file changes (see keep), so that a
// board started again after a crash knows whether it landed.
#include "forms/loose_value.h"
#include "host/form_window.h"
#include "messages/kit_error.h"
#include "round/round_board.h"
#include "settings/show_settings.h"
#include "sound/sound_player.h"

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

// The points a game gives a team: the bank for the team it goes to, 0 for the other.
std::function<double()> pointsOf(bool getsTheBank, double bank) {
    // Captures both values, so recordGame can call it whenever it works out the game; with a bank
    // of 120 given to team 0, the first team's function yields 120 and the second's 0.
    return [getsTheBank, bank] { return getsTheBank ? bank : 0.0; };
}

// Reads the show settings on each call; team 0 names the first team, any other number the second.
QString teamName(int team) {
    const kit::ShowNames names = kit::readShowSettings().names;
    return team == 0 ? names.team1 : names.team2;
}

} // namespace

// Order matters: recordGame hands the planned write to keep before a.txt changes, so a crash
// mid-write leaves a saved pending write for settle; only after it returns does bankGiven change
// the round, and the last keep saves the board with nothing pending.
void RoundBoard::giveBank(int team) {
    const RoundPlay& round = playing();
    // A second give is refused before a.txt is touched, and the exception leaves the board as it
    // was.
    if (round.bankGiven())
        throw kit::KitError(
            u"Банк вопроса %1 уже отдан: за вопрос его отдают один раз.\nДальше "
            u"можно открывать ответы для зала; к следующему вопросу — PgDn. "
            u"Отдали не той команде — отмените банк (Ctrl+Z) и отдайте снова."_s.arg(
                round.question()));
    const double bank = round.bank();
    const std::optional<totals::CycleResult> result = m_totals.recordGame(
        pointsOf(team == 0, bank), pointsOf(team == 1, bank),
        [this, team](const totals::PlannedWrite& write) {
            keep(PendingWrite{.kind = PendingWrite::Kind::Bank, .write = write, .team = team});
        });
    // No result means no write was made: the board, its history and the ungiven bank stay, so F9
    // or F10 can be pressed again.
    if (!result) {
        m_window.inform(
            u"Банк не отдан: файла итогов a.txt здесь нет, и новая игра не начата. "
            u"Банк вопроса %1 (%2) ждёт — когда решите начать новую игру в этой "
            u"папке, нажмите F9 или F10 ещё раз и ответьте «Да»."_s.arg(round.question())
                .arg(round.bank()));
        return;
    }
    bankGiven(team, result->game);
    // teamTotal1 is a value and goes through textFromValue; teamTotal2 is passed as it comes.
    showTotals(kit::textFromValue(result->teamTotal1), result->teamTotal2);
    show();
    m_sound.play(kit::Cue::Score);
    backToSaid();
    keep();
}

// Shared with settle, which replays a bank that landed before a crash. The whole round before the
// give is copied into the step, with the question's number in bankOf, so takeBack can put it back.
void RoundBoard::bankGiven(int team, const totals::RecordedGame& game) {
    const RoundPlay before = playing();
    m_round->giveBank(team);
    m_history.add({.before = before, .game = game, .bankOf = before.question(), .newShow = false});
}

// A new show starts the round's board afresh too: the same questions can be played for it.
void RoundBoard::askForNewShow() {
    const std::optional<totals::NewShow> show =
        m_totals.startNewShow([this](const totals::PlannedWrite& write) {
            keep(PendingWrite{.kind = PendingWrite::Kind::NewShow, .write = write, .team = 0});
        });
    // No new show means no change: the board and the history stay as they were.
    if (!show)
        return;
    newShowStarted(show->reset);
    showTotals(u"0"_s, u"0"_s);
    backToSaid();
    keep();
}

void RoundBoard::newShowStarted(const std::optional<totals::RecordedGame>& reset) {
    const std::optional<RoundPlay> before = m_round;
    if (m_round) {
        m_round->startAfresh();
        m_textsShown.clear();
        endFaceOff();
        show();
    }
    // A step is added only when a.txt was reset or the round changed; a board already at its start
    // with no file write leaves nothing for Ctrl+Z.
    if (reset || before != m_round) // else there is nothing to go back to
        m_history.add({.before = before, .game = reset, .bankOf = 0, .newShow = true});
}

void RoundBoard::takeBack() {
    if (m_history.isEmpty())
        throw kit::KitError(
            u"Отменять нечего: в этом окне ещё ничего не открыто, не отдано и не начато, или "
            u"всё уже отменено.\nCtrl+Z отменяет по одному, от последнего к первому: отданный "
            u"банк, новую игру, крест, открытый ответ, смену множителя."_s);
    const RoundHistory::Step step = m_history.last();
    // Only steps that wrote a.txt ask first; a cross, an opened answer or a multiplier change is
    // undone at once.
    if (step.game && !m_window.ask(takeBackQuestion(step)))
        return;
    const int questionBefore = m_round ? m_round->question() : 0;
    std::optional<totals::FileStamp> restored;
    // If takeBackWrite throws, stepTakenBack is not reached and the step stays in the history.
    if (step.game)
        restored = takeBackWrite(*step.game, step.newShow);
    stepTakenBack(step, restored);
    if (m_round)
        show();
    if (m_round && m_round->question() != questionBefore)
        tell(u"Ctrl+Z: назад к вопросу %1"_s.arg(m_round->question()));
    backToSaid();
    keep();
}

// What the host is asked before a bank or a new show is taken back, «Нет» the default.
QString RoundBoard::takeBackQuestion(const RoundHistory::Step& step) const {
    const QString totals = u"Итоги в a.txt снова станут %1 и %2."_s.arg(step.game->before.first,
                                                                        step.game->before.second);
    if (step.newShow)
        return u"Отменить новую игру? "_s + totals +
               (m_round ? u" Табло раунда станет таким, каким было до неё."_s : QString());
    // bankOf is a question number from 1, and 0 for a new show; bankOf 3 reads states()[2]. Out of
    // range, the question names no question and no team.
    const bool known = m_round && step.bankOf > 0 && step.bankOf <= m_round->questionCount();
    if (!known)
        return u"Забрать последний отданный банк? "_s + totals;
    const QuestionState& question = m_round->states()[std::size_t(step.bankOf - 1)];
    return u"Забрать банк вопроса %1 (%2) у команды «%3»? "_s.arg(step.bankOf)
               .arg(question.givenBank)
               .arg(teamName(question.givenTo)) +
           totals;
}

void RoundBoard::stepTakenBack(const RoundHistory::Step& step,
                               const std::optional<totals::FileStamp>& restored) {
    // A step holding the whole round from before puts it back; otherwise only the bank of question
    // bankOf is taken back.
    if (step.before)
        m_round = *step.before;
    else if (m_round && step.bankOf > 0)
        m_round->takeBankBack(step.bankOf);
    m_history.dropLast();
    // Recorded only when a.txt was written back, with the totals it returned to and the stamp that
    // write produced.
    if (restored)
        m_history.fileRestored(step.game->before, *restored);
}

// The keep callback saves the board with a TakeBack write pending before a.txt changes; afterwards
// the totals shown become those the game started from.
totals::FileStamp RoundBoard::takeBackWrite(const totals::RecordedGame& game, bool newShow) {
    const totals::FileStamp written = m_totals.takeBack(
        game,
        {.what = newShow ? u"Новую игру"_s : u"Отданный банк"_s,
         .since = u"после этого"_s,
         .then = u", и действия до этого тоже больше не отменяются. Чтобы исправить "
                 u"итоги, запишите на табло счёта игру с отрицательными очками."_s},
        [this](const totals::PlannedWrite& write) {
            keep(PendingWrite{.kind = PendingWrite::Kind::TakeBack, .write = write, .team = 0});
        });
    showTotals(game.before.first, game.before.second);
    return written;
}

} // namespace rounds
