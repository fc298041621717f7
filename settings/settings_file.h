#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

namespace kit {

// The kit's settings file, which the host writes: quizkit/quizkit.conf in the user's
// configuration folder ($XDG_CONFIG_HOME, by default ~/.config).
QString settingsFile();

// The settings file at `path`, opened to read; null where no file lies there, or where it is not
// read (not an ordinary file, larger than 64 KiB, unreadable). Never waits on what lies at
// `path`: a pipe is not read. Each reason it is not read, and lines it cannot make sense of, go
// to `notes` in Russian, ending with `fallback` where nothing of it is used ("Время по
// умолчанию.").
std::unique_ptr<QSettings> openSettings(const QString& path, QStringList& notes,
                                        const QString& fallback);

// A value as the host wrote it, or nothing where the key is not there: QSettings splits a value
// at its commas and drops the blanks around each part; the parts are joined again with `comma`,
// by default a comma and a blank, as a text writes one ("Мы, физики").
std::optional<QString> settingsText(const QSettings& settings, const QString& key,
                                    QStringView comma = u", ");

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
std::optional<int> settingsWholeNumber(const QSettings& settings, const WholeNumberKey& key,
                                       QStringList& notes, const QString& fallback);

} // namespace kit
