#pragma once

#include "board/question_table.h"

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

// A main round as it is played: the questions of a file, the one on the board, its places
// (highest points first, ties in the file's order), the crosses, the multiplier and the bank.
// The bank is the points of the places opened before it was given, times the multiplier; once
// given it stays what the team was given (the multiplier changed afterwards is for the next
// question), and places opened after that are for the hall alone.
class RoundPlay {
public:
    // `questions` is not empty; each has one to placeCount answers (see board::roundAnswers).
    explicit RoundPlay(std::vector<board::QuestionTable> questions);

    int questionCount() const { return int(m_questions.size()); }
    int question() const { return m_question; } // from 1
    const std::vector<Place>& places() const { return m_places; }
    int crosses() const { return m_crosses; }
    int multiplier() const { return m_multiplier; }
    int bank() const { return m_bankGiven ? m_givenBank : m_bankPoints * m_multiplier; }
    bool bankGiven() const { return m_bankGiven; }

    // The host's Enter: `typed` opens the hidden place it matches (forgivingly, any spelling);
    // anything else, a place already open too, is a cross.
    Said answer(const QString& typed);
    // Opens place `index` (0-based) whatever was said; whether it was hidden.
    bool open(int index);
    // A cross without an answer; whether there was room for it.
    bool addCross();
    // ×1, ×2 or ×3 from now on, this question and the next; a bank not yet given is counted anew.
    void setMultiplier(int multiplier);
    // The bank goes to a team: it stays as it is, and grows no more this question. Whether it
    // had not been given yet.
    bool giveBank();
    // The bank given back (a take-back): it counts again as before.
    void takeBankBack();
    // Another question: every place hidden, no crosses, the bank 0 and not given. Whether there
    // was one in that direction.
    bool nextQuestion();
    bool previousQuestion();

private:
    void showQuestion(int question);

    std::vector<board::QuestionTable> m_questions;
    int m_question = 1;
    std::vector<Place> m_places;
    int m_crosses = 0;
    int m_multiplier = 1;
    int m_bankPoints = 0;
    bool m_bankGiven = false;
    int m_givenBank = 0; // the bank as it was given
};

} // namespace rounds
