#pragma once

#include "common/loose_value.h"
#include "scoreboard/score_file.h"

#include <QString>
#include <functional>

namespace scoreboard {

// One game as it went into the file: the lines before and after it, and the file it made.
struct RecordedGame {
    QString path;
    ScoreLines before;
    ScoreLines after;
    FileStamp written;
};

// What one update gives its scoreboard: the game as it went into the file, and what the
// scoreboard's form variables hold after it.
struct CycleResult {
    RecordedGame game;
    kit::LooseValue fileName;   // FileName: "a.txt"
    kit::LooseValue teamTotal1; // TeamTotal1: the new total, as a double
    QString teamTotal2;         // TeamTotal2: the text of the new total
};

// Adds one game's points to the running totals in "a.txt" in the working directory: under
// the lock, reads the two lines, adds the points that the two callbacks give, and puts the
// new file in place. Any failure ends the cycle with a KitError and leaves the file as it was.
CycleResult runUpdateCycle(const std::function<double()>& team1Points,
                           const std::function<double()>& team2Points, LockTiming timing = {});

enum class TakeBack { Done, FileChanged };

// Puts the lines from before `game` back, under the same lock, if the file is still the very
// one that the game wrote, holding just its two lines; otherwise (a later game of another
// scoreboard, an edit by hand, no file) leaves it as it is and says so. A failure to lock or to
// write is a KitError, as in an update.
TakeBack takeBackGame(const RecordedGame& game, LockTiming timing = {});

} // namespace scoreboard
