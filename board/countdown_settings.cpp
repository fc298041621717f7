#include "board/countdown_settings.h"

#include "messages/message_words.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace board {
namespace {

constexpr int shortestTime = 1;
constexpr int longestTime = 600;
constexpr qint64 largestSettingsFile = 64 * 1024; // a few lines are expected

struct TimeKey {
    QString key;
    QString player; // in the dative: whose time it is
    std::chrono::seconds Countdown::Times::*time;
};

const TimeKey timeKeys[] = {
    {u"first"_s, u"первому игроку"_s, &Countdown::Times::first},
    {u"second"_s, u"второму игроку"_s, &Countdown::Times::second},
};

// Why the file at `path` is not read, or nothing where it may be.
QString whyNotRead(const QFileInfo& file) {
    if (!file.exists())
        return {};
    if (!file.isFile())
        return u"это не обычный файл"_s;
    if (file.size() > largestSettingsFile)
        return u"он больше 64 КБ"_s;
    if (!file.isReadable())
        return u"его нельзя прочитать"_s;
    return {};
}

// One time of the file: the value if it is whole seconds from 1 to 600, or a note why not.
void readTime(const QSettings& settings, const TimeKey& key, CountdownSettings& read) {
    const QVariant stored = settings.value(u"countdown/"_s + key.key);
    if (!stored.isValid())
        return;
    const QString text = stored.toStringList().join(u',').trimmed();
    bool whole = false;
    const int seconds = text.toInt(&whole);
    if (whole && seconds >= shortestTime && seconds <= longestTime) {
        read.times.*key.time = std::chrono::seconds(seconds);
        return;
    }
    read.notes << u"Значение %1=%2 в разделе [countdown] не подходит: нужно целое число секунд "
                  u"от %3 до %4. Время %5 — %6 с, как по умолчанию."_s.arg(
                      key.key, kit::quotedText(text), QString::number(shortestTime),
                      QString::number(longestTime), key.player,
                      QString::number((read.times.*key.time).count()));
}

} // namespace

QString settingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/quizkit/quizkit.conf"_s;
}

CountdownSettings readCountdownSettings(const QString& path) {
    CountdownSettings read{.file = path, .times = {}, .notes = {}};
    const QFileInfo file(path);
    if (const QString why = whyNotRead(file); !why.isEmpty()) {
        read.notes << u"Файл настроек %1 не прочитан: %2. Время по умолчанию."_s.arg(
            kit::quotedPath(path), why);
        return read;
    }
    if (!file.exists())
        return read;
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() == QSettings::FormatError)
        read.notes << u"В файле настроек %1 есть строки, которые нельзя разобрать."_s.arg(
            kit::quotedPath(path));
    for (const TimeKey& key : timeKeys)
        readTime(settings, key, read);
    return read;
}

} // namespace board
