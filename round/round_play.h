#pragma once

#include "answers/question_table.h"

#include <QString>
#include <optional>
#include <vector>

namespace rounds {

// The places of a main round's board, and the crosses shown at most.
constexpr int placeCount = 8;
constexpr int mostCrosses = 3;

// One place of the board: an accepted answer of the question, as the hall sees it once it is
// open: its first spelling and its points.
struct Place {
    QString answer;
    int points = 0;
    QStringList spellings; // every spelling that opens it
    bool open = false;

    bool operator==(const Place&) const = default;
};

// What an answer the host typed did.
enum class Said {
    Nothing,     // a blank box: nothing to judge
    Opened,      // it matched a hidden place, which is open now
    AlreadyOpen, // it named a place the hall sees already: nothing changes
    Cross        // it matched no place: a cross (three at most)
};

// The multipliers a bank may have.
constexpr int leastMultiplier = 1;
constexpr int mostMultiplier = 3;

// One question as it stands: its places, its crosses and its bank. Each question keeps its own,
// so that a question left and come back to stands as it was.
struct QuestionState {
    std::vector<Place> places; // highest points first, ties in the file's order
    int crosses = 0;
    int bankPoints = 0; // the points of the places opened before the bank was given
    bool bankGiven = false;
    int givenBank = 0; // the bank as it was given
    int givenTo = 0;   // and the team it went to: 0 the first, 1 the second
    // The question's own multiplier: the file's, or the one it was played at (set by the host
    // while it was on the board, or the one last set when it was first played); 0 while it
    // follows the one last set.
    int multiplier = 0;

    bool operator==(const QuestionState&) const = default;
};

// A main round as it is played: the questions of a file, the one on the board, the state of
// each, and the multiplier last set. The bank is the points of the places opened before it was
// given, times the question's multiplier; once given it stays what the team was given, and
// places opened after that are for the hall alone. Each question keeps the multiplier it was
// played at: a question left at ×2 gives ×2 when the host comes back to it after ×3 was set on
// another. A question not yet played takes the one last set (×1 at first), unless the file
// gives it its own.
// A round is a value: a copy is the round as it stood, which a take-back puts back.
class RoundPlay {
public:
    // `questions` is not empty; each has one to placeCount answers (see answers::roundAnswers).
    explicit RoundPlay(std::vector<answers::QuestionTable> questions);

    int questionCount() const { return int(m_questions.size()); }
    int question() const { return m_question; } // from 1
    // The question's own text from the file; empty where the file gives none.
    const QString& text() const { return table().text; }
    const std::vector<Place>& places() const { return state().places; }
    int crosses() const { return state().crosses; }
    // The question's multiplier.
    int multiplier() const;
    int bank() const;
    bool bankGiven() const { return state().bankGiven; }
    // The team the question's bank went to, while it is given.
    int givenTo() const { return state().givenTo; }

    // The host's Enter: `typed` opens the hidden place it matches (forgivingly, any spelling);
    // a place already open changes nothing; anything else is a cross.
    Said answer(const QString& typed);
    // The open place that `typed` names, if it names one.
    const Place* openPlaceNamed(const QString& typed) const;
    // Opens place `index` (0-based) whatever was said; whether it was hidden.
    bool open(int index);
    // A cross without an answer; whether there was room for it.
    bool addCross();
    // ×1, ×2 or ×3 for this question and the questions not yet played; a bank not yet given is
    // counted anew. Whether it changed.
    bool setMultiplier(int multiplier);
    // The bank goes to `team` (0 the first): it stays as it is, and grows no more this question.
    // Whether it had not been given yet.
    bool giveBank(int team = 0);
    // The bank of `question` (from 1) given back: it counts again as before.
    void takeBankBack(int question);
    // Another question, as it was left. Whether there was one in that direction.
    bool nextQuestion();
    bool previousQuestion();

    // The questions of the file read again: the question on the board and the multiplier stay
    // (the last question where the file has fewer now), and so does every question whose places
    // are the same (as many answers, with the same points in the same order), whatever their
    // spellings, which it takes from the file. A question whose places changed starts afresh,
    // but for a bank already given, which stays given (never given twice). A multiplier the file
    // gives anew counts for a question whose bank is not given yet. Gives the questions (from 1)
    // that had been played and start afresh, in order.
    QList<int> replaceQuestions(std::vector<answers::QuestionTable> questions);

    // A new show: every question as the file gives it, question 1 on the board, ×1 last set.
    void startAfresh();

    // What the round holds besides its questions, to be kept and put back (see restored).
    const std::vector<answers::QuestionTable>& questions() const { return m_questions; }
    const std::vector<QuestionState>& states() const { return m_states; }
    int lastMultiplier() const { return m_multiplier; }
    // A round as it was kept: its questions, the open places, crosses, banks and multipliers
    // of each (the places' answers and points are the questions'), the question on the board and
    // the multiplier last set. None where they do not fit the questions.
    static std::optional<RoundPlay> restored(std::vector<answers::QuestionTable> questions,
                                             std::vector<QuestionState> states, int question,
                                             int lastMultiplier);

    bool operator==(const RoundPlay&) const = default;

private:
    // The question has been played: it keeps the multiplier it was played at.
    void markPlayed();

    const answers::QuestionTable& table() const { return m_questions[std::size_t(m_question - 1)]; }
    const QuestionState& state() const { return m_states[std::size_t(m_question - 1)]; }
    QuestionState& state() { return m_states[std::size_t(m_question - 1)]; }

    std::vector<answers::QuestionTable> m_questions;
    std::vector<QuestionState> m_states; // of each question
    int m_question = 1;
    int m_multiplier = leastMultiplier; // the one last set
};

// A question as the file gives it, nothing played.
QuestionState freshState(const answers::QuestionTable& table);

} // namespace rounds
