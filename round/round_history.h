#pragma once

#include "round/round_play.h"
#include "totals/score_cycle.h"

#include <optional>
#include <vector>

namespace rounds {

// What Ctrl+Z takes back on the main rounds' board, newest first: each action that changed the
// round (a place turned over, a cross, the multiplier, a bank given) and each that wrote the
// totals in "a.txt" (a bank given, a new show).
class RoundHistory {
public:
    struct Step {
        // The round as it stood before the action; none where there is no round to put back
        // (a new show before any questions, or an action on questions read again since).
        std::optional<RoundPlay> before;
        // What the action wrote to "a.txt".
        std::optional<totals::RecordedGame> game;
        // The question (from 1) whose bank the action gave; 0 for none, or a question of another
        // file.
        int bankOf = 0;
        // Whether what it wrote was a new show (the totals 0 and 0) rather than a bank.
        bool newShow = false;

        bool operator==(const Step&) const = default;
    };

    explicit RoundHistory(std::vector<Step> steps = {})
        : m_steps(std::move(steps)) {}

    bool isEmpty() const { return m_steps.empty(); }
    // Oldest first.
    const std::vector<Step>& steps() const { return m_steps; }
    void add(Step step) { m_steps.push_back(std::move(step)); }
    const Step& last() const { return m_steps.back(); }
    void dropLast() { m_steps.pop_back(); }

    // A take-back put these lines back in "a.txt", as a new file: where they are what the
    // newest write still kept wrote, that write is the file's again and may be taken back too.
    void fileRestored(const totals::ScoreLines& lines, const totals::FileStamp& written);

    // The questions were read again: the rounds kept are of the old questions and are dropped,
    // and with them the steps that only changed the round; what was written to "a.txt" can still
    // be taken back. Where another file was read (`sameQuestions` false), no bank is a bank of
    // the questions now played.
    void questionsReplaced(bool sameQuestions);

    // The same file read again (F5): each round kept is read again as `now` was (see
    // RoundPlay::replaceQuestions), so that a take-back puts back the round as it stood with the
    // file's new spellings; a step that changed only what started afresh changes nothing now,
    // and goes.
    void questionsReadAgain(const std::vector<answers::QuestionTable>& questions,
                            const RoundPlay& now);

    bool operator==(const RoundHistory&) const = default;

private:
    std::vector<Step> m_steps;
};

} // namespace rounds
