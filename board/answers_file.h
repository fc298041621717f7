#pragma once

#include "board/question_table.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace board {

// Files larger than this are refused before they are read.
constexpr qint64 largestAnswersFile = 1024 * 1024;

// What a program plays from a file: how many questions it may hold, which of them it needs, and
// how many accepted answers one question may have.
struct AnswersShape {
    enum class Questions {
        OneOrAll,   // question 1 alone, or every question from 1 to mostQuestions
        FirstToLast // questions 1 to N without a gap, N up to mostQuestions
    };
    int mostQuestions;
    int mostAnswers;
    Questions questions;
};

// The boards: one table (every row plays question 1) or five; at most twenty answers each.
inline constexpr AnswersShape boardAnswers{5, 20, AnswersShape::Questions::OneOrAll};
// A main round: questions 1 to N, N up to 50, each with one to eight answers (the board's eight
// places).
inline constexpr AnswersShape roundAnswers{50, 8, AnswersShape::Questions::FirstToLast};

// The tables of a host's answers file, read from its whole content, in the order of their
// questions, each with Matching::Forgiving; `shape` says which questions it must hold (for the
// boards: one table, question 1 only, whose answers every row of the board plays, or five). A
// bad file is a KitError whose message names `shownName` (already quoted by the caller, e.g.
// «/home/host/суббота.csv»), the row, what is wrong and how to fix it.
//
// One accepted answer a row: question number, answer, points. Cells are separated as a
// spreadsheet saves them (see answers_text.h); a first row whose first cell is not a number is a
// header; empty rows and rows whose first cell starts with # are skipped. An answer may have
// several spellings separated by /, each earning its points.
std::vector<QuestionTable> parseAnswersFile(const QByteArray& content, const QString& shownName,
                                            const AnswersShape& shape = boardAnswers);

// The same for the file at `path`: links are followed; anything that is not a regular file (a
// folder, a named pipe, a device) and a file over largestAnswersFile are refused at once,
// without opening a pipe for reading. A file that does not exist or cannot be read is refused
// with the reason in Russian words.
std::vector<QuestionTable> readAnswersFile(const QString& path,
                                           const AnswersShape& shape = boardAnswers);

} // namespace board
