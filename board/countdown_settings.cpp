#include "board/countdown_settings.h"

#include "messages/message_words.h"

#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace board {
namespace {

constexpr int shortestTime = 1;
constexpr int longestTime = 600;

struct TimeKey {
    QString key;
    QString player; // in the dative: whose time it is
    std::chrono::seconds Countdown::Times::*time;
};

const TimeKey timeKeys[] = {
    {u"first"_s, u"первому игроку"_s, &Countdown::Times::first},
    {u"second"_s, u"второму игроку"_s, &Countdown::Times::second},
};

// One time of the file: the value if it is whole seconds from 1 to 600, or a note why not.
void readTime(const QSettings& settings, const TimeKey& key, CountdownSettings& read) {
    // A list of numbers is quoted as written, without blanks.
    const std::optional<QString> stored =
        kit::settingsText(settings, u"countdown/"_s + key.key, u",");
    if (!stored)
        return;
    const QString text = stored->trimmed();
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

CountdownSettings readCountdownSettings(const QString& path) {
    CountdownSettings read{.file = path, .times = {}, .notes = {}};
    const auto settings = kit::openSettings(path, read.notes, u"Время по умолчанию."_s);
    if (!settings)
        return read;
    for (const TimeKey& key : timeKeys)
        readTime(*settings, key, read);
    return read;
}

} // namespace board
