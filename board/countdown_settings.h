#pragma once

#include "board/countdown.h"
#include "settings/settings_file.h"

#include <QString>
#include <QStringList>

namespace board {

// The players' times as the host set them in the kit's settings file, with what F1 says of
// them: where they came from, and each value that could not be used and why.
struct CountdownSettings {
    QString file; // where they were looked for
    Countdown::Times times;
    QStringList notes; // Russian, one sentence each
};

// Reads `[countdown]` `first=` and `second=` of the settings file at `path`: whole seconds from
// 1 to 600. A missing or bad value, or a file that is not an ordinary one, gives the default
// time, and a note says so. Never waits on what lies at `path` (a pipe is not read).
CountdownSettings readCountdownSettings(const QString& path = kit::settingsFile());

} // namespace board
