#pragma once

#include "settings/settings_file.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

namespace rounds {

// The keys of a face-off: the host's key that readies the buttons, and the key each team's
// button sends (buttons sold for shows act as a keyboard and send the key they are set to).
struct ButtonKeys {
    QKeySequence ready{Qt::Key_F2};
    QKeySequence first{Qt::Key_F3};
    QKeySequence second{Qt::Key_F4};

    bool operator==(const ButtonKeys&) const = default;
};

// The keys as the host set them in the kit's settings file, with what F1 says of them: where
// they came from, and each value that could not be used and why.
struct ButtonSettings {
    QString file; // where they were looked for
    ButtonKeys keys;
    QStringList notes; // Russian, one sentence or two each
};

// Reads `[buttons]` `ready=`, `first=` and `second=` of the settings file at `path`: one key
// each, as Qt names keys ("F3", "Ctrl+B", "Media Play"). A missing value gives the default. A
// value that is no key, more than one key, a key that types text (the host's box holds the
// focus: a letter would land there), or a key the window already has (`taken`) gives the
// default, and a note says why; where two of the three would be one key, all three are the
// defaults.
ButtonSettings readButtonSettings(const QList<QKeySequence>& taken,
                                  const QString& path = kit::settingsFile());

} // namespace rounds
