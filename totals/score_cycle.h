#pragma once

#include "forms/loose_value.h"
#include "totals/score_file.h"

#include <QString>
#include <functional>
#include <optional>

namespace totals {

// One game as it went into the file: the lines before and after it, and the file it made.
struct RecordedGame {
    QString path;
    ScoreLines before;
    ScoreLines after;
    FileStamp written;

    bool operator==(const RecordedGame&) const = default;
};

// A write about to be made to the file, under its lock: the lines it holds now, the stamp of the
// file that holds them, and the lines that are to replace them.
struct PlannedWrite {
    QString path;
    ScoreLines before;
    ScoreLines after;
    FileStamp replaced;

    bool operator==(const PlannedWrite&) const = default;
};

// What a window keeps before the file changes, told under the lock once the new lines are known
// and before they are put in place: where it fails (a KitError), the file stays as it was.
using WriteAhead = std::function<void(const PlannedWrite&)>;

// Whether a planned write is in the file now, for a program that stopped while making it:
// Landed (the file holds just its lines; the stamp of the file then given), NotLanded (the very
// file it was to replace is still there), or Unknown (the file changed since, so that it cannot
// tell).
enum class Landing { Landed, NotLanded, Unknown };
struct WriteFound {
    Landing landing;
    FileStamp written; // where it Landed
};
WriteFound findWrite(const PlannedWrite& write, LockTiming timing = {});

// What one update gives its scoreboard: the game as it went into the file, and what the
// scoreboard's form variables hold after it.
struct CycleResult {
    RecordedGame game;
    kit::LooseValue teamTotal1; // TeamTotal1: the new total, as a double
    QString teamTotal2;         // TeamTotal2: the text of the new total
};

// Adds one game's points to the running totals in "a.txt" in the working directory: under
// the lock, reads the two lines, adds the points that the two callbacks give, and puts the
// new file in place. Any failure ends the cycle with a KitError and leaves the file as it was.
// No file there is a ScoreFileMissing; with WhenMissing::Create, a new show is started there
// instead: the file is made with 0 and 0 under the same lock, and the game added to them.
// `ahead`, where given, is told the write before it is made.
CycleResult runUpdateCycle(const std::function<double()>& team1Points,
                           const std::function<double()>& team2Points, LockTiming timing = {},
                           WhenMissing whenMissing = WhenMissing::Refuse,
                           const WriteAhead& ahead = {});

// A new show: the totals in "a.txt" become 0 and 0.
struct NewShow {
    // What takeBackGame needs to put the old totals back; nothing when there was no file, or
    // its lines could not be read, so that there is nothing to go back to.
    std::optional<RecordedGame> reset;
    QString path; // the file, made absolute
};

// Starts a new show under the lock: a new file of 0 and 0 takes the place of "a.txt", made if
// none is there, replacing one whose lines cannot be read as well. Something there that is not
// a file, or a file protected from writing, is refused as in an update.
NewShow startNewShow(LockTiming timing = {}, const WriteAhead& ahead = {});

enum class TakeBack { Done, FileChanged };

// Puts the lines from before `game` back, under the same lock, if the file is still the very
// one that the game wrote, holding just its two lines; otherwise (a later game of another
// scoreboard, an edit by hand, no file) leaves it as it is and says so. A failure to lock or to
// write is a KitError, as in an update.
// Gives the stamp of the file put back, once Done: the file an earlier game then wrote again.
struct TakenBack {
    TakeBack outcome;
    FileStamp written;
};
TakenBack takeBackGame(const RecordedGame& game, LockTiming timing = {},
                       const WriteAhead& ahead = {});

} // namespace totals
