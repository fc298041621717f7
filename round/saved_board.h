#pragma once

#include "round/round_history.h"
#include "round/round_play.h"
#include "totals/score_cycle.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace rounds {

// A write to "a.txt" that the board had begun when it was last kept: kept under the file's lock
// just before the file changed, so that a board started again after a crash can tell whether it
// landed (see totals::findWrite).
struct PendingWrite {
    enum class Kind {
        Bank,    // the bank of the question on the board, to `team`
        NewShow, // the totals 0 and 0, the board afresh
        TakeBack // the newest step of the history taken back
    };
    Kind kind = Kind::Bank;
    totals::PlannedWrite write;
    int team = 0;

    bool operator==(const PendingWrite&) const = default;
};

// The main rounds' board as it is kept on disk after every action: the round (its questions as
// they were read, the question on the board, what was played of each), what Ctrl+Z takes back,
// and a write to "a.txt" begun and not yet known to have landed.
struct SavedBoard {
    RoundPlay round;
    RoundHistory history;
    std::optional<PendingWrite> pending;

    bool operator==(const SavedBoard&) const = default;
};

// The version of the board's file that this program writes and reads.
inline constexpr int savedBoardVersion = 1;

// The board as the bytes of its file (JSON, UTF-8). Each round the history keeps is written as
// what differs from the round after it, so that a long evening stays small.
QByteArray encodeSavedBoard(const SavedBoard& board);

// The board of those bytes; none where they are no board this program wrote (cut short, edited,
// of another version, or not fitting its own questions).
std::optional<SavedBoard> decodeSavedBoard(const QByteArray& bytes);

} // namespace rounds
