#pragma once

#include "common/form_window.h"
#include "common/loose_value.h"
#include "scoreboard/score_cycle.h"
#include "scoreboard/score_file.h"

#include <optional>

namespace scoreboard {

// The one click of a game scoreboard and the form variables it keeps.
class Scoreboard {
public:
    explicit Scoreboard(kit::FormWindow& window, LockTiming timing = {});

    // Adds the points in Text1 and Text2 to the running totals in "a.txt" and shows the new
    // totals in Text3 and Text4.
    void recordGame();

    // Takes back the last game that this window recorded, once: the totals from before it
    // return to "a.txt" and to Text3 and Text4, if the file still holds what the game wrote.
    void takeBackLastGame();

    const kit::LooseValue& teamTotal1() const { return m_teamTotal1; }
    const QString& teamTotal2() const { return m_teamTotal2; }

private:
    kit::FormWindow& m_window;
    LockTiming m_timing;
    kit::LooseValue m_fileName;
    kit::LooseValue m_teamTotal1;
    QString m_teamTotal2;
    std::optional<RecordedGame> m_lastGame;
};

} // namespace scoreboard
