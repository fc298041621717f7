#pragma once

#include "host/desk_settings.h"

#include <QMargins>
#include <QRect>
#include <QString>
#include <QTimer>

class QScreen;

namespace kit {

class HostWindow;

// A title bar and thin borders: what the window manager's frame is taken to be around a window
// that has none yet.
constexpr QMargins assumedFrame(4, 30, 4, 4);

// The host's desk: where a program's window opens, and what it keeps when it closes.
//
// A window opens where it last closed, at the zoom it had there: a place that lies on none of
// the screens now there is not used, and a zoom that no longer fits the free area of the screen
// steps down to one that does. The first time, it opens on the primary screen at the largest
// step up to 100 % that fits, at its program's place in the cascade, or where the kit's windows
// open now leave it room (see openingPlace). The window manager's frame is not known before the
// window is on the screen: a usual one is assumed, and once the window is placed its real frame
// is measured and the window steps down again if it still does not fit. A window closed in full
// screen comes back as a window, where it stood before full screen. While it is open, the
// window tells the kit's other programs where it stands (tellWindowOpen), each time it has moved
// or changed its size.
class Desk {
public:
    Desk(HostWindow& host, QString program);

    // Places the window, gives it its zoom and shows it.
    void open();
    // Keeps the window's place and zoom for the next start, and tells the other programs that
    // it is gone. What cannot be written there (a read-only folder) is lost without a word: the
    // program is ending, with nobody to tell.
    void remember();

private:
    // Where the window's frame is to stand.
    QRect placeOn(const QScreen& screen, const RememberedWindow& remembered);
    void followMoves();

    HostWindow& m_host;
    QString m_program;
    QTimer m_moved; // from a move or a new size, until the window has stood still a moment
};

} // namespace kit
