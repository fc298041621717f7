/*
 * Turns the first bytes of a score file into its two lines. decode picks the encoding from a
 * leading byte-order mark, and parseScoreLines then calls takeLine twice on the same view `rest`,
 * so each call starts where the last one stopped. Any missing or overlong line throws through
 * refuse, so a caller gets either both lines or a KitError.
 */
#include "totals/score_lines.h"

#include "messages/kit_error.h"
#include "totals/file_errors.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace totals {
namespace {

// The text of the start of the file, by its byte-order mark; without one, UTF-8.
QString decode(const QByteArray& start) {
    if (start.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(start.sliced(2));
    if (start.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(start.sliced(2));
    if (start.startsWith("\xEF\xBB\xBF")) // saved by Notepad as UTF-8
        return QString::fromUtf8(start.sliced(3));
    return QString::fromUtf8(start);
}

// Takes line `number` off the front of `rest`.
QString takeLine(QStringView& rest, bool wholeFile, int number, const QString& path) {
    // A missing line counts only when these bytes are the whole file; in a cut prefix an empty
    // rest means the line lies further on, and that case is refused below as too long.
    if (rest.isEmpty() && wholeFile)
        refuse(
            u"В файле итогов %1 %2, а нужны две: итог первой команды и итог второй."_s.arg(
                quotedPath(path), number == 1 ? u"нет ни одной строки"_s : u"только одна строка"_s),
            u"Допишите недостающие строки (например, 0) и нажмите кнопку ещё раз."_s);
    const qsizetype end = rest.indexOf(u'\n');
    QStringView line = end < 0 ? rest : rest.first(end);
    rest = end < 0 ? QStringView() : rest.sliced(end + 1);
    if (line.endsWith(u'\r'))
        line.chop(1);
    // With no newline left in a cut prefix, the line runs past the bytes read, so it is refused
    // even if the part seen is short; a 5000-character line is refused either way.
    if (line.size() > longestScoreLine || (end < 0 && !wholeFile))
        refuse(u"Строка %1 файла итогов %2 слишком длинная для числа."_s.arg(number).arg(
                   quotedPath(path)),
               u"Исправьте её и нажмите кнопку ещё раз."_s);
    return line.toString();
}

} // namespace

ScoreLines parseScoreLines(const QByteArray& start, bool wholeFile, const QString& shownPath) {
    const QString text = decode(start);
    QStringView rest = text;
    ScoreLines lines;
    lines.first = takeLine(rest, wholeFile, 1, shownPath);
    lines.second = takeLine(rest, wholeFile, 2, shownPath);
    return lines;
}

} // namespace totals
