/*
 * Parses the settings text line by line into section, key and value records. The current section
 * is carried from line to line, and the numbers of lines that cannot be placed are collected.
 * Lookups scan the records: value scans from the end, so the last repeat of a key wins, while
 * linesOf scans from the start.
 */
#include "settings/settings_lines.h"

#include <QStringTokenizer>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

bool isComment(QStringView line) {
    return line.startsWith(u';') || line.startsWith(u'#');
}

bool isSection(QStringView line) {
    // size > 2 rejects "[]". "[ ]" passes and, once trimmed, names an empty section.
    return line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2;
}

} // namespace

SettingsLines SettingsLines::read(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // Dropping the byte order mark lets the first line begin with its own '['.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    SettingsLines lines;
    int number = 0;
    // The text is split on '\n' only; trimmed() then drops the '\r' of "\r\n" and the blanks.
    // Blank and comment lines still count, so the numbers match the editor's.
    for (const QStringView line : QStringTokenizer(text, u'\n'))
        lines.readLine(line.trimmed(), ++number);
    return lines;
}

void SettingsLines::readLine(QStringView line, int number) {
    if (line.isEmpty() || isComment(line))
        return;
    if (isSection(line)) {
        m_section = line.sliced(1, line.size() - 2).trimmed().toString();
        return;
    }
    const qsizetype equals = line.indexOf(u'=');
    // indexOf gives -1 where there is no '=' and 0 for a line starting with '='; both are unread.
    if (equals <= 0) {
        m_unread << number;
        return;
    }
    // This check comes after the '=' check, so a word without '=' above every section counts as
    // unread, not as outside.
    if (!m_section) {
        m_outside << number;
        return;
    }
    m_values << Value{.section = *m_section,
                      .key = line.first(equals).trimmed().toString(),
                      .text = line.sliced(equals + 1).trimmed().toString(),
                      .line = number};
}

std::optional<QString> SettingsLines::value(QStringView section, QStringView key) const {
    for (auto value = m_values.crbegin(); value != m_values.crend(); ++value)
        if (value->section == section && value->key == key)
            return value->text;
    return std::nullopt;
}

QList<int> SettingsLines::linesOf(QStringView section, QStringView key) const {
    QList<int> lines;
    for (const Value& value : m_values)
        if (value.section == section && value.key == key)
            lines << value.line;
    return lines;
}

} // namespace kit
