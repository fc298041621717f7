#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QScreen;

namespace kit {

class HostWindow;

// What a program keeps of its window for its next start, among the desktop's settings
// (~/.config/quizkit/<program>.conf, group "window"): where the window's inside stood, and its
// zoom. What cannot be read there is left out.
struct RememberedWindow {
    std::optional<QPoint> place;
    std::optional<int> zoomPercent;
};

RememberedWindow readRememberedWindow(const QString& program);
void writeRememberedWindow(const QString& program, const RememberedWindow& window);

// The kit's windows open in a cascade, each program at a place of its own: the n-th program of
// the kit n steps right and down from the top-left corner of the free area, so that the title
// bars of the windows below still show.
constexpr int cascadeStep = 40;

// The program's place in the kit's list of programs; 0 for a name not in it.
int cascadeSlot(const QString& program);

// Where the inside of a window of size `inside` with `frame` around it opens as the slot-th of
// the cascade within `free`: steps that would take the frame past the free area go round to its
// start again, across and down each on its own.
QPoint cascadePlace(int slot, const QRect& free, const QMargins& frame, QSize inside);

// The host's desk: where a program's window opens, and what it keeps when it closes.
//
// A window opens where it last closed, at the zoom it had there: a place that lies on none of
// the screens now there is not used, and a zoom that no longer fits the free area of the screen
// steps down to one that does. The first time, it opens at its program's place in the cascade on
// the primary screen, at the largest step up to 100 % that fits. The window manager's frame is
// not known before the window is on the screen: a usual one is assumed, and once the window is
// placed its real frame is measured and the window steps down again if it still does not fit.
// A window closed in full screen comes back as a window, where it stood before full screen.
class Desk {
public:
    Desk(HostWindow& host, QString program);

    // Places the window, gives it its zoom and shows it.
    void open();
    // Keeps the window's place and zoom for the next start. What cannot be written there (a
    // read-only folder) is lost without a word: the program is ending, with nobody to tell.
    void remember() const;

private:
    void placeOn(const QScreen& screen, const RememberedWindow& remembered);

    HostWindow& m_host;
    QString m_program;
};

} // namespace kit
