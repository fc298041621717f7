#pragma once

// The text layer of a host's answers file: its bytes as text, its rows as cells, and how a
// refusal of it reads.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace answers {

// Ends the reading of a host's file: "<subject>: строка 7: <what>." (without the row when `row`
// is 0), where the subject names the file, as «Файл ответов «…»». `what` says what is wrong and,
// after a dash, what to do.
[[noreturn]] void refuseAnswers(const QString& subject, int row, const QString& what);

// The text of an answers file with LF line ends (CRLF and a lone CR end a line too). UTF-8 with
// or without a byte-order mark and UTF-16 LE or BE with one; content without a mark that is not
// valid UTF-8 is read as Windows-1251, the encoding of Russian spreadsheets of old. Bytes that
// are not text (a NUL or another control character than a tab) are refused with their row.
QString answersText(const QByteArray& content, const QString& subject);

// Whether a row holds nothing to read, whatever its separator: only blanks and separators, or
// a first cell (quoted or not) that starts with #.
bool isSkippedRow(QStringView line);

// The separator of a file, from its first row that is not skipped: `;` if that row has one
// outside quotes, else a tab if it has one, else `,`.
QChar separatorOf(QStringView line);

// The cells of row `row`, split at `separator` and trimmed of blanks. A cell may be quoted with
// " and then hold the separator, "" standing for one quote; an unclosed quote, or text after a
// closing one, is refused.
QStringList cellsOf(QStringView line, QChar separator, const QString& subject, int row);

} // namespace answers
