#pragma once

#include "answers/answer_table.h"
#include "forms/loose_value.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace answers {

// How a typed answer is compared with a table's spellings. The built-in tables take it exactly
// (every character and blank counts, capitals differ from small letters); a host's own file
// forgives what a host on stage cannot see (see forgivingKey).
enum class Matching { Exact, Forgiving };

// One accepted answer: the spellings that earn it, and its points as the points box shows them.
struct AcceptedAnswer {
    QStringList spellings;
    QString points;

    bool operator==(const AcceptedAnswer&) const = default;
};

// The accepted answers of one question, in the order they are tried.
struct QuestionTable {
    std::vector<AcceptedAnswer> answers;
    Matching matching = Matching::Exact;
    QString text;       // the question itself, where a main round's file gives it
    int multiplier = 0; // the bank's multiplier a main round's file gives the question; 0: none

    bool operator==(const QuestionTable&) const = default;
};

// The tables the board plays: rows of question n (both players') use the n-th.
using BoardTables = std::array<QuestionTable, 5>;

// What a forgiving comparison sees of a text: capitals as small letters (Cyrillic and Latin),
// ё as е, no punctuation or quotes (!?.,;:«»"'… and the like), a hyphen or dash as a blank, no
// blanks at the ends and one blank for each run of blanks inside. A player cannot say a comma.
QString forgivingKey(const QString& text);

// The points of the first accepted answer that `answer` matches, or "0".
QString pointsFor(const kit::LooseValue& answer, const QuestionTable& table);

// Whether two players said the same answer to the question of `table`, as the host hears it:
// both say something, and either the two are alike by forgivingKey, or both forgivingly match
// spellings of one accepted answer (a host's file may give several spellings of one answer).
// Whatever the table's own matching, which decides the points alone.
bool sameAnswer(const QString& first, const QString& second, const QuestionTable& table);

// A built-in table as the board plays it: exact matching, one spelling an answer.
QuestionTable builtInTable(const AnswerTable& table);

} // namespace answers
