/*
 * Connects one scoreboard window to the totals file it shares with the other scoreboards. A click
 * on Command1, or Enter in the second points box, reads the two points boxes through the totals
 * keeper. When the keeper returns a result, the new totals are kept in the form variables, shown
 * in Text3 and Text4, and the score cue plays. Totals the keeper reads from the file reach the
 * same two boxes through showFollowedTotals. m_lastWrite remembers the last game or new show this
 * window wrote, so that Ctrl+Z can take it back once. m_totalsShown decides how followed totals
 * are shown.
 */
#include "scoreboard/scoreboard.h"

#include "forms/conversions.h"
#include "host/host_window.h"
#include "messages/kit_error.h"
#include "scoreboard/scoreboard_controls.h"
#include "sound/sound_player.h"
#include "totals/score_cycle.h"

#include <QDir>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace scoreboard {
namespace {

// A scoreboard's one cue: a game recorded.
constexpr std::array scoreboardCues{kit::Cue::Score};

} // namespace

Scoreboard::Scoreboard(kit::HostWindow& host, totals::LockTiming timing)
    : m_window(host.window())
    , m_sound(host.useSound())
    , m_totals(m_window, timing) {
    // record plays exactly this cue.
    m_sound.setCues(scoreboardCues);
    // Every total the keeper reads from the file arrives here as text, including totals that
    // another scoreboard wrote. m_window is the connection's context object, so the connection
    // ends when that window is destroyed.
    QObject::connect(&m_totals, &totals::TotalsKeeper::totalsRead, &m_window,
                     [this](const QString& t1, const QString& t2) { showFollowedTotals(t1, t2); });
    m_window.onClick(control::Command1, [this] { recordGame(); });
    host.addKeys(keys());
    // about runs each time F1 asks for it, so it names the keeper's path as it is at that moment.
    host.setAbout([this] { return about(); });
    // The hall sees the running totals from the start; the host's window starts empty.
    m_totals.start();
}

void Scoreboard::recordGame() {
    // The points are passed as readers rather than numbers, so the keeper decides whether and when
    // the boxes are read.
    std::optional<totals::CycleResult> result =
        m_totals.recordGame([this] { return kit::numberFromText(m_window.text(control::Text1)); },
                            [this] { return kit::numberFromText(m_window.text(control::Text2)); });
    // An empty result leaves the totals, m_lastWrite and the boxes exactly as they were.
    if (result)
        record(std::move(*result));
}

void Scoreboard::record(totals::CycleResult result) {
    // The first team's total is kept as a LooseValue and the second's as text. The first is turned
    // back into text below, because showTotals takes two strings.
    m_teamTotal1 = std::move(result.teamTotal1);
    m_teamTotal2 = std::move(result.teamTotal2);
    // This is what a later Ctrl+Z takes back. It replaces any earlier game, so only the latest
    // game can be taken back.
    m_lastWrite = result.game;
    m_window.settle(control::Text1); // the game's points, with its totals
    m_window.settle(control::Text2);
    // The totals are shown once the file holds them, never before.
    showTotals(kit::textFromValue(m_teamTotal1), m_teamTotal2);
    m_window.endTypingHistory();
    m_sound.play(kit::Cue::Score);
}

void Scoreboard::takeBackLastGame() {
    // m_lastWrite can hold three things, and they are handled in order: a new show with nothing
    // before it, nothing at all, or a game. Each refusal throws before any state changes.
    if (std::holds_alternative<ShowWithoutTotalsBefore>(m_lastWrite))
        throw kit::KitError(
            u"Новую игру отменить нельзя: до неё файла итогов не было или его строки нельзя "
            u"было прочитать, так что возвращать нечего.\nИтоги остались 0 и 0."_s);
    const auto* lastGame = std::get_if<totals::RecordedGame>(&m_lastWrite);
    if (!lastGame)
        throw kit::KitError(
            u"Отменять нечего: в этом окне ещё не записано ни одной игры, или последняя уже "
            u"отменена.\nОтменить можно только последнюю игру, записанную в этом окне, и только "
            u"один раз."_s);
    // The variables and boxes change only after takeBack returns, so an exception from it leaves
    // m_lastWrite in place and the shown totals as they were.
    m_totals.takeBack(*lastGame, {.what = u"Последнюю игру"_s,
                                  .since = u"после неё"_s,
                                  .then = u". Чтобы исправить их, запишите игру с отрицательными "
                                          u"очками."_s});
    // The game is copied first because lastGame points into the variant, and the variant is reset
    // on the next line.
    const totals::RecordedGame game = *lastGame;
    // Back to monostate, so a second Ctrl+Z gets the "nothing to take back" error: one take-back
    // per write.
    m_lastWrite = {};
    m_teamTotal1 = kit::LooseValue(game.before.first);
    m_teamTotal2 = game.before.second;
    showTotals(game.before.first, game.before.second);
    m_window.endTypingHistory();
}

void Scoreboard::askForNewShow() {
    // An empty result means no new show was started, and nothing changes.
    const std::optional<totals::NewShow> started = m_totals.startNewShow();
    if (!started)
        return;
    const totals::NewShow& show = *started;
    m_teamTotal1 = kit::LooseValue(0.0);
    m_teamTotal2 = u"0"_s;
    // Where the keeper returns the totals it replaced, those become what Ctrl+Z restores.
    // Otherwise the marker makes Ctrl+Z refuse with its own message.
    if (show.reset)
        m_lastWrite = *show.reset;
    else
        m_lastWrite = ShowWithoutTotalsBefore{};
    showTotals(kit::textFromValue(m_teamTotal1), m_teamTotal2);
    m_window.endTypingHistory();
}

void Scoreboard::showTotals(const QString& total1, const QString& total2) {
    // From now on, followed totals update the boxes in place instead of going through revealTexts.
    m_totalsShown = true;
    m_window.setText(control::Text3, total1);
    m_window.setText(control::Text4, total2);
}

// Another program's totals: a box that already shows them keeps its cursor and its undo. New
// totals are for the hall as soon as the file holds them. Until this window has shown totals
// of its own, they are the hall's alone.
void Scoreboard::showFollowedTotals(const QString& total1, const QString& total2) {
    if (!m_totalsShown) {
        m_window.revealTexts({{control::Text3, total1}, {control::Text4, total2}});
        return;
    }
    // Only a box whose text differs is set. For example, if Text3 shows 12 and another board
    // writes 12 and 7, only Text4 is set, so Text3 keeps its cursor and undo.
    bool changed = false;
    for (const auto& [box, total] :
         {std::pair{control::Text3, total1}, std::pair{control::Text4, total2}})
        if (m_window.text(box) != total) {
            m_window.setText(box, total);
            changed = true;
        }
    // When both boxes already matched, nothing is revealed.
    if (changed)
        m_window.revealControls({control::Text3, control::Text4});
}

kit::WindowKeys Scoreboard::keys() {
    // One Enter never records half a game: the first team's box only passes on to the second.
    // Neither reveals by itself: «результат игры» does.
    return {
        {.keys = u"Enter в очках первой команды"_s,
         .does = u"перейти к очкам второй команды"_s,
         .actions = {{.press = kit::EnterIn{control::Text1},
                      .run = [this] { m_window.focus(control::Text2); }}},
         .reveal = kit::Reveal::No},
        {.keys = u"Enter в очках второй команды"_s,
         .does = u"«результат игры»"_s,
         .actions = {{.press = kit::EnterIn{control::Text2},
                      .run =
                          [this] {
                              // Focus returns to the first team's box only when click reports
                              // true. Otherwise it stays in Text2.
                              if (m_window.click(control::Command1))
                                  m_window.focus(control::Text1);
                          }}},
         .reveal = kit::Reveal::No},
        {.keys = u"Ctrl+Z"_s,
         .does = u"отменить последнюю игру, записанную в этом окне"_s,
         .actions = {{.press = QKeySequence(QKeySequence::Undo),
                      .run = [this] { takeBackLastGame(); }}}},
        {.keys = u"Ctrl+N"_s,
         .does = u"начать новую игру: итоги в a.txt станут 0 и 0"_s,
         .actions = {{.press = QKeySequence(QKeySequence::New),
                      .run = [this] { askForNewShow(); }}}},
    };
}

QString Scoreboard::about() const {
    // The path is shown with the platform's separators and fills the %1 of the help text.
    const QString file = QDir::toNativeSeparators(m_totals.path());
    return u"Итоги команд хранятся в файле %1; все три табло, запущенные из одной папки, ведут "
           u"общие итоги, и показанные итоги обновляются сами, когда игру записывает другое "
           u"табло.\nНовая игра (новый вечер): нажмите Ctrl+N, и итоги станут 0 и 0. Если файла "
           u"ещё нет, первая кнопка «результат игры» предложит создать его."_s.arg(file);
}

} // namespace scoreboard
