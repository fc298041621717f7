/*
 * Finds, opens and reads the kit's settings file and checks the values looked up in it. Wherever
 * something is not used, a note in Russian for F1 says why. openSettings decides whether the file
 * may be read and hands back the parsed lines. settingsText and settingsWholeNumber look up single
 * keys in those lines, noting repeated keys and values out of range. settingsFileNotes opens the
 * file again only to report lines that no key lookup would reach.
 */
#include "settings/settings_file.h"

#include "messages/message_words.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// 64 * 1024 = 65536 bytes, the limit that the "64 КБ" message names.
constexpr qint64 largestSettingsFile = 64 * 1024; // a few lines are expected

// Why the file at `path` is not read, or nothing where it may be.
QString whyNotRead(const QFileInfo& file) {
    // Returns an empty reason both for a missing file and for a readable one; openSettings tells
    // them apart by calling exists() again.
    if (!file.exists())
        return {};
    // Checked before the size and before any open, so a pipe or a directory at the path is never
    // opened.
    if (!file.isFile())
        return u"это не обычный файл"_s;
    if (file.size() > largestSettingsFile)
        return u"он больше 64 КБ"_s;
    if (!file.isReadable())
        return u"его нельзя прочитать"_s;
    return {};
}

// "2, 5, 9", or the first ten "… 11 и ещё 5".
QString lineNumbers(const QList<int>& lines) {
    QStringList numbers;
    for (const int line : lines)
        numbers << QString::number(line);
    QStringList named = namedFaults(numbers);
    // With more numbers than mostNamedFaults, the last entry of namedFaults' list is joined with a
    // space instead of a comma.
    if (numbers.size() <= mostNamedFaults)
        return named.join(u", "_s);
    const QString more = named.takeLast();
    return named.join(u", "_s) + u' ' + more;
}

} // namespace

QString settingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/quizkit/quizkit.conf"_s;
}

std::optional<SettingsLines> openSettings(const QString& path, QStringList& notes,
                                          const QString& fallback) {
    const QFileInfo info(path);
    QString why = whyNotRead(info);
    // No file gives nothing, with no note.
    if (why.isEmpty() && !info.exists())
        return std::nullopt;
    QFile file(path);
    // A file that passed every check can still fail to open; it gets the same message as an
    // unreadable one.
    if (why.isEmpty() && !file.open(QIODevice::ReadOnly))
        why = u"его нельзя прочитать"_s;
    if (!why.isEmpty()) {
        notes << u"Файл настроек %1 не прочитан: %2. %3"_s.arg(quotedPath(path), why, fallback);
        return std::nullopt;
    }
    // One byte over the largest: a file that grew since it was looked at is cut, not read whole.
    return SettingsLines::read(file.read(largestSettingsFile + 1).left(largestSettingsFile));
}

std::optional<QString> settingsText(const SettingsLines& settings, const QString& section,
                                    const QString& key, QStringList& notes) {
    const std::optional<QString> value = settings.value(section, key);
    const QList<int> lines = settings.linesOf(section, key);
    if (lines.size() > 1)
        notes << u"В разделе [%1] значение %2= записано в строках %3; взято последнее: %4."_s.arg(
            section, key, lineNumbers(lines), quotedText(*value));
    return value;
}

QStringList settingsFileNotes(const QString& path) {
    QStringList ignored;
    // Reasons the file is not read are dropped here. Only lines the parser could not place are
    // reported.
    const std::optional<SettingsLines> settings = openSettings(path, ignored, {});
    if (!settings)
        return {};
    QStringList notes;
    if (!settings->unreadLines().isEmpty())
        notes << u"В файле настроек %1 не разобраны строки %2: нужна строка «ключ=значение» или "
                 u"название раздела в квадратных скобках, например [show]; строка с ; или # в "
                 u"начале — заметка."_s.arg(quotedPath(path), lineNumbers(settings->unreadLines()));
    if (!settings->linesOutsideSections().isEmpty())
        notes << u"В файле настроек %1 строки %2 стоят выше первого раздела и не читаются: "
                 u"поставьте над ними название раздела, например [show]."_s.arg(
                     quotedPath(path), lineNumbers(settings->linesOutsideSections()));
    return notes;
}

std::optional<int> settingsWholeNumber(const SettingsLines& settings, const WholeNumberKey& key,
                                       QStringList& notes, const QString& fallback) {
    const std::optional<QString> text = settingsText(settings, key.section, key.key, notes);
    if (!text)
        return std::nullopt;
    bool whole = false;
    // toInt fails on a fraction, a word, an empty string, or a number outside int's range. For
    // example, "250.5" is rejected, while "0" parses but is below lowest (1 for the goal). Both
    // get the note.
    const int number = text->toInt(&whole);
    if (whole && number >= key.lowest && number <= key.highest)
        return number;
    notes << u"Значение %1=%2 в разделе [%3] не подходит: нужно целое число %4 от %5 до %6. %7"_s
                 .arg(key.key, quotedText(*text), key.section, key.unit,
                      QString::number(key.lowest), QString::number(key.highest), fallback);
    return std::nullopt;
}

} // namespace kit
