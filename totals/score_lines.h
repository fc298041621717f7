#pragma once

#include <QByteArray>
#include <QString>

namespace totals {

// The two lines of the running score file, without their line ends.
struct ScoreLines {
    QString first;
    QString second;

    bool operator==(const ScoreLines&) const = default;
};

// The longest line taken, in characters, its line end not counted: far more than any number
// needs, and the same whether a line end follows or the file ends there.
constexpr qsizetype longestScoreLine = 4096;

// How many bytes from the start of the file hold two lines of the longest kind in any
// encoding read: a byte-order mark and two lines with CRLF, at four bytes a character.
constexpr qsizetype scoreLinesPrefix = 4 + 2 * (longestScoreLine + 2) * 4;

// The first two lines of a score file from the first `scoreLinesPrefix` bytes of it (`start`;
// `wholeFile` when the file ends within them). Reads UTF-8 with or without a byte-order mark
// (so ASCII digits too) and UTF-16 LE or BE with one; LF or CRLF line ends, and a last line
// without one. A missing or too long line is a KitError that names `shownPath`.
ScoreLines parseScoreLines(const QByteArray& start, bool wholeFile, const QString& shownPath);

} // namespace totals
