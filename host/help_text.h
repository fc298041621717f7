#pragma once

#include "host/window_keys.h"

#include <QString>

namespace kit {

// The help of a window: the program's own keys, then `sharedKeys` (those of every window of the
// kit), each as its row names it, then what the program works with, where it says anything.
QString helpText(const WindowKeys& programKeys, const WindowKeys& sharedKeys, const QString& about);

} // namespace kit
