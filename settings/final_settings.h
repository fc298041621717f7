#pragma once

#include "settings/settings_file.h"

#include <QString>
#include <QStringList>

namespace kit {

// The points a pair of the final game plays for: a grand total that reaches them wins.
constexpr int defaultGoal = 200;
constexpr int smallestGoal = 1;
constexpr int largestGoal = 10000;

// The final game's goal as the host set it in the kit's settings file, with what F1 says of it:
// where it came from, and a value that could not be used and why.
struct FinalSettings {
    QString file; // where it was looked for
    int goal = defaultGoal;
    QStringList notes; // Russian, one sentence or two each
};

// Reads `[final]` `goal=` of the settings file at `path`: a whole number of points from 1 to
// 10000. A missing value gives the default; a bad one (a word, a fraction, empty, out of range),
// or a file that is not an ordinary one, gives the default, and a note says so. Never waits on
// what lies at `path` (a pipe is not read).
FinalSettings readFinalSettings(const QString& path = settingsFile());

} // namespace kit
