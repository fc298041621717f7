#include "round/round_history.h"

#include <algorithm>

namespace rounds {

void RoundHistory::fileRestored(const totals::ScoreLines& lines, const totals::FileStamp& written) {
    const auto write =
        std::find_if(m_steps.rbegin(), m_steps.rend(), [](const Step& step) { return step.game; });
    if (write != m_steps.rend() && write->game->after == lines)
        write->game->written = written;
}

void RoundHistory::questionsReplaced(bool sameQuestions) {
    std::erase_if(m_steps, [](const Step& step) { return !step.game; });
    for (Step& step : m_steps) {
        step.before.reset();
        if (!sameQuestions)
            step.bankOf = 0;
    }
}

} // namespace rounds
