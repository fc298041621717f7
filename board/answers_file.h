#pragma once

#include "board/question_table.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace board {

// Files larger than this are refused before they are read.
constexpr qint64 largestAnswersFile = 1024 * 1024;

// The tables of a host's answers file, read from its whole content: one table (question 1 only:
// every row of the board plays it) or five (questions 1 to 5, in that order), each with
// Matching::Forgiving. A bad file is a KitError whose message names `shownName` (already quoted
// by the caller, e.g. «/home/host/суббота.csv»), the row, what is wrong and how to fix it.
//
// One accepted answer a row: question number, answer, points. Cells are separated as a
// spreadsheet saves them (see answers_text.h); a first row whose first cell is not a number is a
// header; empty rows and rows whose first cell starts with # are skipped. An answer may have
// several spellings separated by /, each earning its points.
std::vector<QuestionTable> parseAnswersFile(const QByteArray& content, const QString& shownName);

// The same for the file at `path`: links are followed; anything that is not a regular file (a
// folder, a named pipe, a device) and a file over largestAnswersFile are refused at once,
// without opening a pipe for reading. A file that does not exist or cannot be read is refused
// with the reason in Russian words.
std::vector<QuestionTable> readAnswersFile(const QString& path);

} // namespace board
