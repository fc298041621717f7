#pragma once

#include "loose_value.h"
#include "score_file.h"

#include <QString>
#include <functional>

namespace scoreboard {

// The form variables of one scoreboard that the update cycle fills.
struct CycleVariables {
    kit::LooseValue& fileName;   // FileName: "a.txt"
    kit::LooseValue& teamTotal1; // TeamTotal1: the text of line 1, then the new total as a double
    QString& teamTotal2;         // TeamTotal2: the text of line 2, then the text of the new total
};

// Adds one game's points to the running totals in "a.txt" in the working directory: under
// the lock, reads the two lines, adds the points that the two callbacks give, and puts the
// new file in place. Any failure ends the cycle with a KitError and leaves the file as it was.
void runUpdateCycle(CycleVariables variables, const std::function<double()>& team1Points,
                    const std::function<double()>& team2Points, LockTiming timing = {});

} // namespace scoreboard
