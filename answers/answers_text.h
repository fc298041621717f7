#pragma once

// The text layer of a host's answers file: its bytes as text, its rows as cells, and how a
// refusal of it reads.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace answers {

// Ends the reading of a host's file: "<subject>: строка 7: <what>." (without the row when `row`
// is 0), where the subject names the file, as «Файл ответов «…»». `what` says what is wrong and,
// after a dash, what to do.
[[noreturn]] void refuseAnswers(const QString& subject, int row, const QString& what);

// A row of a host's file that cannot be played: its number, and what is wrong with it and what
// to do, as refuseAnswers says it. The reading notes it and goes on with the next row, so that
// one refusal names every bad row of the file and the host mends them in one go.
struct RowFault {
    int row;
    QString what;
};

// Ends the reading of row `row` with a RowFault.
[[noreturn]] void refuseRow(int row, const QString& what);

// Ends the reading of a host's file with its bad rows, in order: as refuseAnswers says one;
// several each on a line of their own, the first kit::mostNamedFaults of them, then how many
// more there are.
[[noreturn]] void refuseRows(const QString& subject, const QList<RowFault>& faults);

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
// closing one, is a RowFault.
QStringList cellsOf(QStringView line, QChar separator, int row);

} // namespace answers
