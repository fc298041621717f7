/*
 * readCountdownSettings opens the settings file, and if it cannot be opened it returns the default
 * times with a note. Otherwise each TimeKey is read by readTime, which keeps the default unless
 * the value is a whole number from 1 to 600. Notes from both steps collect in read.notes for F1.
 */
#include "board/countdown_settings.h"

using namespace Qt::Literals::StringLiterals;

namespace board {
namespace {

constexpr int shortestTime = 1;
constexpr int longestTime = 600;

// The member pointer lets one readTime serve both players' times.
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
void readTime(const kit::SettingsLines& settings, const TimeKey& key, CountdownSettings& read) {
    std::chrono::seconds& time = read.times.*key.time;
    // The fallback is built from the default before reading, for example "Время первому игроку —
    // 20 с, как по умолчанию.".
    const QString fallback =
        u"Время %1 — %2 с, как по умолчанию."_s.arg(key.player, QString::number(time.count()));
    const kit::WholeNumberKey seconds{.section = u"countdown"_s,
                                      .key = key.key,
                                      .unit = u"секунд"_s,
                                      .lowest = shortestTime,
                                      .highest = longestTime};
    if (const std::optional<int> set =
            kit::settingsWholeNumber(settings, seconds, read.notes, fallback))
        time = std::chrono::seconds(*set);
}

} // namespace

CountdownSettings readCountdownSettings(const QString& path) {
    // The path is kept even when the file cannot be opened, so about() can name where it looked.
    CountdownSettings read{.file = path, .times = {}, .notes = {}};
    const auto settings = kit::openSettings(path, read.notes, u"Время по умолчанию."_s);
    if (!settings)
        return read;
    for (const TimeKey& key : timeKeys)
        readTime(*settings, key, read);
    return read;
}

} // namespace board
