#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace kit {

// The lines of the kit's settings file as the host wrote them in an editor: `[section]` lines,
// each followed by `key=value` lines. A value is everything after the first '=' of its line, the
// blanks at its two ends dropped and nothing else changed: quotes, ';', '#', commas and
// backslashes are part of it («team1=Ёжики; и компания» names the team «Ёжики; и компания»).
// A line whose first character (after blanks) is ';' or '#' is a comment; blank lines are
// skipped. Line ends may be "\n" or "\r\n", and a byte order mark may open the file.
class SettingsLines {
public:
    // The lines of `bytes`, the file's contents as UTF-8 (bytes that are not become U+FFFD).
    static SettingsLines read(const QByteArray& bytes);

    // The value of `key` in `section`, or nothing where it is not written. A key written twice
    // in a section has the value of its last line, as a host who adds a line below expects.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // The numbers (from 1) of the lines that write `key` in `section`, in order.
    QList<int> linesOf(QStringView section, QStringView key) const;

    // The numbers of the lines that are none of a section, a key's value, a comment or blank:
    // a word without '=', a '[' without its ']', a line starting with '='.
    const QList<int>& unreadLines() const { return m_unread; }

    // The numbers of the value lines above the first section, which belong to none.
    const QList<int>& linesOutsideSections() const { return m_outside; }

private:
    struct Value {
        QString section;
        QString key;
        QString text;
        int line;
    };

    void readLine(QStringView line, int number);

    QList<Value> m_values;
    QList<int> m_unread;
    QList<int> m_outside;
    std::optional<QString> m_section;
};

} // namespace kit
