#pragma once

#include "settings/settings_lines.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kit {

// The kit's settings file, which the host writes: quizkit/quizkit.conf in the user's
// configuration folder ($XDG_CONFIG_HOME, by default ~/.config).
QString settingsFile();

// The lines of the settings file at `path`; nothing where no file lies there, or where it is not
// read (not an ordinary file, larger than 64 KiB, unreadable). Never waits on what lies at
// `path`: a pipe is not read. Each reason it is not read goes to `notes` in Russian, ending with
// `fallback` where nothing of it is used ("Время по умолчанию.").
std::optional<SettingsLines> openSettings(const QString& path, QStringList& notes,
                                          const QString& fallback);

// The value of `key` in `section`, as the host wrote it; nothing where it is not there. A key
// written on several lines of its section has its last line's value, and a note in `notes` says
// which lines and which value is used.
std::optional<QString> settingsText(const SettingsLines& settings, const QString& section,
                                    const QString& key, QStringList& notes);

// What F1 says of the lines of the settings file at `path` that no program reads: lines that are
// neither a section, a key's value nor a comment, and values above the first section. Empty
// where there are none, or no file.
QStringList settingsFileNotes(const QString& path = settingsFile());

// A whole number that a key of the settings file may hold, from `lowest` to `highest`.
struct WholeNumberKey {
    QString section;
    QString key;
    QString unit; // in the genitive plural, as the note says it: "секунд", "очков"
    int lowest;
    int highest;
};

// The number at `key` of `settings`; nothing where the key is not there, or where its value is
// not a whole number in range. Such a value adds a note to `notes` that quotes it and says what
// is needed, followed by `fallback` ("Время первому игроку — 20 с, как по умолчанию.").
std::optional<int> settingsWholeNumber(const SettingsLines& settings, const WholeNumberKey& key,
                                       QStringList& notes, const QString& fallback);

} // namespace kit
