#pragma once

#include "answers/question_table.h"

#include <QByteArray>
#include <QString>
#include <string_view>
#include <vector>

namespace answers {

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
    // Whether a row may have a fourth column, the question's own text, and a fifth, the bank's
    // multiplier for the question.
    bool questionTexts;
    // What a refusal calls the file, and a row it gives as an example.
    std::u16string_view fileKind;
    std::u16string_view exampleRow;
};

// The boards: one table (every row plays question 1) or five; at most twenty answers each.
inline constexpr AnswersShape boardAnswers{.mostQuestions = 5,
                                           .mostAnswers = 20,
                                           .questions = AnswersShape::Questions::OneOrAll,
                                           .questionTexts = false,
                                           .fileKind = u"Файл ответов",
                                           .exampleRow = u"1;Гуньку;35"};
// A main round: questions 1 to N, N up to 50, each with one to eight answers (the board's eight
// places), and each maybe with its text.
inline constexpr AnswersShape roundAnswers{.mostQuestions = 50,
                                           .mostAnswers = 8,
                                           .questions = AnswersShape::Questions::FirstToLast,
                                           .questionTexts = true,
                                           .fileKind = u"Файл вопросов",
                                           .exampleRow = u"1;кошка;40"};

// How a refusal names a host's file of this shape: «Файл ответов «…»», «Файл вопросов «…»».
QString fileSubject(const AnswersShape& shape, const QString& shownName);

// The tables of a host's answers file, read from its whole content, in the order of their
// questions, each with Matching::Forgiving; `shape` says which questions it must hold (for the
// boards: one table, question 1 only, whose answers every row of the board plays, or five). A
// bad file is a KitError whose message names `shownName` (already quoted by the caller, e.g.
// «/home/host/суббота.csv»), the row, what is wrong and how to fix it.
//
// One accepted answer a row: question number, answer, points; in a main round's file, a fourth
// column may hold the question's text and a fifth the bank's multiplier for the question (×1,
// ×2 or ×3, also written 2, x2, х2, *2), each on any of its rows (on its first, as a host writes
// it; the same value on several is one value, another value is refused). Cells are separated as a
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

} // namespace answers
