/*
 * Keeps the take-back steps in step with the file and the questions: it restamps the newest write
 * whose lines came back, drops round-only steps when questions change, and respells kept rounds on
 * a reread.
 */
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

void RoundHistory::questionsReadAgain(const std::vector<answers::QuestionTable>& questions,
                                      const RoundPlay& now) {
    for (Step& step : m_steps)
        if (step.before)
            step.before->replaceQuestions(questions);
    RoundPlay after = now;
    // Walking newest to oldest, `after` is the round each step led to; a round-only step whose
    // kept round equals it changes nothing once respelled, so it goes.
    for (std::size_t index = m_steps.size(); index-- > 0;) {
        const Step& step = m_steps[index];
        if (!step.game && step.before && *step.before == after)
            m_steps.erase(m_steps.begin() + std::ptrdiff_t(index));
        else if (step.before)
            after = *step.before;
    }
}

} // namespace rounds
