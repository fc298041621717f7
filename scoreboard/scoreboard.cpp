#include "scoreboard.h"

#include "conversions.h"
#include "score_cycle.h"

namespace scoreboard {

Scoreboard::Scoreboard(kit::FormWindow& window, LockTiming timing)
    : m_window(window)
    , m_timing(timing) {
    m_window.onClick("Command1", [this] { recordGame(); });
}

void Scoreboard::recordGame() {
    runUpdateCycle(
        {m_fileName, m_teamTotal1, m_teamTotal2},
        [this] { return kit::numberFromText(m_window.text("Text1")); },
        [this] { return kit::numberFromText(m_window.text("Text2")); }, m_timing);
    // The totals are shown once the file holds them, never before.
    m_window.setText("Text3", kit::textFromValue(m_teamTotal1));
    m_window.setText("Text4", m_teamTotal2);
}

} // namespace scoreboard
