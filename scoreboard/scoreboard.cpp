#include "scoreboard/scoreboard.h"

#include "common/conversions.h"
#include "common/kit_error.h"
#include "scoreboard/score_cycle.h"
#include "scoreboard/scoreboard_controls.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace scoreboard {

Scoreboard::Scoreboard(kit::FormWindow& window, LockTiming timing)
    : m_window(window)
    , m_timing(timing) {
    m_window.onClick(control::Command1, [this] { recordGame(); });
    m_window.onUndo([this] { takeBackLastGame(); });
}

void Scoreboard::recordGame() {
    CycleResult result = runUpdateCycle(
        [this] { return kit::numberFromText(m_window.text(control::Text1)); },
        [this] { return kit::numberFromText(m_window.text(control::Text2)); }, m_timing);
    m_fileName = std::move(result.fileName);
    m_teamTotal1 = std::move(result.teamTotal1);
    m_teamTotal2 = std::move(result.teamTotal2);
    m_lastGame = std::move(result.game);
    // The totals are shown once the file holds them, never before.
    m_window.setText(control::Text3, kit::textFromValue(m_teamTotal1));
    m_window.setText(control::Text4, m_teamTotal2);
}

void Scoreboard::takeBackLastGame() {
    if (!m_lastGame)
        throw kit::KitError(
            u"Отменять нечего: в этом окне ещё не записано ни одной игры, или последняя уже "
            u"отменена.\nОтменить можно только последнюю игру, записанную в этом окне, и только "
            u"один раз."_s);
    if (takeBackGame(*m_lastGame, m_timing) == TakeBack::FileChanged)
        throw kit::KitError(
            u"Последнюю игру нельзя отменить: после неё файл итогов «%1» изменился — его "
            u"записала другая программа или его исправили вручную, и итоги уже включают более "
            u"позднюю игру.\nИтоги не изменились. Чтобы исправить их, запишите игру с "
            u"отрицательными очками."_s.arg(QDir::toNativeSeparators(m_lastGame->path)));
    const ScoreLines before = m_lastGame->before;
    m_lastGame.reset();
    m_teamTotal1 = kit::LooseValue(before.first);
    m_teamTotal2 = before.second;
    m_window.setText(control::Text3, before.first);
    m_window.setText(control::Text4, before.second);
}

} // namespace scoreboard
