#pragma once

#include <QRect>
#include <QSize>

class QScreen;

namespace kit {

// Where the hall's screen goes: full screen on the largest screen other than the host's, by
// its name; null where there is none.
QScreen* hallScreenBeside(const QString& hostScreen);

// Where the hall's screen goes where the desktop has one screen only: beside the host's window
// (`host`, frame and all), on the side of `free` (the screen's free area) with more room: at the
// form's `designed` size where that room holds it, else as large as fits it (the form fills any
// size). Never over the host's window, but where the screen leaves less than a quarter of the
// designed form beside it; always within `free`. `frame` is what a window manager's frame adds
// to a window. The result is the frame's top left corner and the size of the window's inside.
QRect besideHost(const QRect& host, QSize frame, const QRect& free, QSize designed);

} // namespace kit
