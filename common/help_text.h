#pragma once

#include <QString>
#include <initializer_list>

namespace kit {

// One key of a window and what it does, for the help that F1 shows.
struct KeyHelp {
    QString keys;
    QString does;
};

// The help of a window: its own keys, then the keys that every window of the kit has, then
// `about` (what the window works with, such as its file), if any.
QString helpText(std::initializer_list<KeyHelp> ownKeys, const QString& about = {});

} // namespace kit
