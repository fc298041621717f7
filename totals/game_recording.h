#pragma once

#include "totals/score_cycle.h"

#include <functional>
#include <optional>

namespace kit {
class FormWindow;
}

namespace totals {

// Adds one game's points (what the two callbacks give) to the running totals in "a.txt", as
// runUpdateCycle does. Where no file lies at all, asks the host over `window` whether to start
// a new show there, and on «Да» starts it with this game. The game as recorded, or none where
// the host answered «Нет»; a failure is a KitError.
std::optional<CycleResult> recordGameAsking(kit::FormWindow& window,
                                            const std::function<double()>& team1Points,
                                            const std::function<double()>& team2Points,
                                            LockTiming timing = {});

// Asks the host over `window` whether to start a new show, and on «Да» starts it
// (startNewShow): the totals in "a.txt" become 0 and 0. The new show, or none where the host
// answered «Нет».
std::optional<NewShow> startNewShowAsking(kit::FormWindow& window, LockTiming timing = {});

} // namespace totals
