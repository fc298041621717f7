#pragma once

#include "answers/question_table.h"

#include <QString>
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
    Nothing, // a blank box: nothing to judge
    Opened,  // it matched a hidden place, which is open now
    Cross    // it matched no hidden place: a cross (three at most)
};

// One question as it stands: its places, its crosses and its bank. Each question keeps its own,
// so that a question left and come back to stands as it was.
struct QuestionState {
    std::vector<Place> places; // highest points first, ties in the file's order
    int crosses = 0;
    int bankPoints = 0; // the points of the places opened before the bank was given
    bool bankGiven = false;
    int givenBank = 0; // the bank as it was given

    bool operator==(const QuestionState&) const = default;
};

// A main round as it is played: the questions of a file, the one on the board, the state of
// each, and the multiplier. The bank is the points of the places opened before it was given,
// times the multiplier; once given it stays what the team was given (the multiplier changed
// afterwards is for the next question), and places opened after that are for the hall alone.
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
    int multiplier() const { return m_multiplier; }
    int bank() const;
    bool bankGiven() const { return state().bankGiven; }

    // The host's Enter: `typed` opens the hidden place it matches (forgivingly, any spelling);
    // anything else, a place already open too, is a cross.
    Said answer(const QString& typed);
    // Opens place `index` (0-based) whatever was said; whether it was hidden.
    bool open(int index);
    // A cross without an answer; whether there was room for it.
    bool addCross();
    // ×1, ×2 or ×3 from now on, this question and the next; a bank not yet given is counted
    // anew. Whether it changed.
    bool setMultiplier(int multiplier);
    // The bank goes to a team: it stays as it is, and grows no more this question. Whether it
    // had not been given yet.
    bool giveBank();
    // The bank of `question` (from 1) given back: it counts again as before.
    void takeBankBack(int question);
    // Another question, as it was left. Whether there was one in that direction.
    bool nextQuestion();
    bool previousQuestion();

    // The questions of the file read again: the question on the board and the multiplier stay
    // (the last question where the file has fewer now), and so does every question whose
    // answers are the same. A question whose answers changed starts afresh, but for a bank
    // already given, which stays given (never given twice). Gives the questions (from 1) that
    // had been played and start afresh, in order.
    QList<int> replaceQuestions(std::vector<answers::QuestionTable> questions);

    bool operator==(const RoundPlay&) const = default;

private:
    const answers::QuestionTable& table() const { return m_questions[std::size_t(m_question - 1)]; }
    const QuestionState& state() const { return m_states[std::size_t(m_question - 1)]; }
    QuestionState& state() { return m_states[std::size_t(m_question - 1)]; }

    std::vector<answers::QuestionTable> m_questions;
    std::vector<QuestionState> m_states; // of each question
    int m_question = 1;
    int m_multiplier = 1;
};

} // namespace rounds
