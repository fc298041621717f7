/*
 * Adds the host's consent, asked over the window, to the score-file cycles. Recording a game first
 * runs with a missing file refused, and only where that throws ScoreFileMissing and the host
 * agrees is the same cycle run again with creation allowed. Starting a new show asks before any
 * reset. A «Нет» gives an empty optional, and every other failure passes out as an exception.
 */
#include "totals/game_recording.h"

#include "host/form_window.h"
#include "totals/file_errors.h"

using namespace Qt::Literals::StringLiterals;

namespace totals {

std::optional<CycleResult> recordGameAsking(kit::FormWindow& window,
                                            const std::function<double()>& team1Points,
                                            const std::function<double()>& team2Points,
                                            LockTiming timing) {
    try {
        return runUpdateCycle(team1Points, team2Points, timing, WhenMissing::Refuse);
    } catch (const ScoreFileMissing& missing) {
        if (!window.ask(u"Файл итогов не найден: его искали здесь: %1.\nНачать новую игру в "
                        u"этой папке? Будет создан файл a.txt с итогами 0 и 0, и к ним "
                        u"прибавятся очки этой игры."_s.arg(quotedPath(missing.path()))))
            return std::nullopt;
        return runUpdateCycle(team1Points, team2Points, timing, WhenMissing::Create);
    }
}

std::optional<NewShow> startNewShowAsking(kit::FormWindow& window, LockTiming timing) {
    if (!window.ask(u"Начать новую игру? Итоги в a.txt станут 0 и 0."_s))
        return std::nullopt;
    return startNewShow(timing);
}

} // namespace totals
