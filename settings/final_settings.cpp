/*
 * Reads the final game's goal from the settings file, keeping defaultGoal whenever the file, the
 * key or its value cannot be used.
 */
#include "settings/final_settings.h"

using namespace Qt::Literals::StringLiterals;

namespace kit {

FinalSettings readFinalSettings(const QString& path) {
    FinalSettings read{.file = path, .goal = defaultGoal, .notes = {}};
    const auto settings = openSettings(path, read.notes, u"Цель по умолчанию."_s);
    // If there is no file, or it is not read, the default goal stays. openSettings has already
    // noted the reason wherever there is one.
    if (!settings)
        return read;
    const WholeNumberKey goal{.section = u"final"_s,
                              .key = u"goal"_s,
                              .unit = u"очков"_s,
                              .lowest = smallestGoal,
                              .highest = largestGoal};
    const QString fallback = u"Цель пары — %1 очков, как по умолчанию."_s.arg(defaultGoal);
    // A missing key, or a value settingsWholeNumber rejects, returns nothing and so gives
    // defaultGoal.
    read.goal = settingsWholeNumber(*settings, goal, read.notes, fallback).value_or(defaultGoal);
    return read;
}

} // namespace kit
