/*
 * Binds the show keys to shortcuts of the window and works out the zoom steps. A zoom key finds
 * the largest step at which the form fits the room the screen leaves inside the window's frame. It
 * then moves the current percent by one step of 10, between 50 and that limit, applies it, and
 * pulls the window back into the screen's free area. A zoom that would change nothing, and any
 * zoom in full screen, only beeps.
 */
#include "show_keys.h"

#include "form_layout.h"
#include "form_window.h"

#include <QApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace kit {
namespace {

// What the screen leaves for the window's inside: its free area less the window's frame.
QSize roomOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return window.size();
    // The frame is what surrounds the window's inside, so it is frameGeometry less geometry.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    return screen->availableGeometry().size() - frame;
}

// A window grown past the screen's right or bottom edge moves back onto it.
void keepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    // Each coordinate is clamped so that the frame's far edge stays within the free area, while
    // the near edge never goes past the area's left or top. A window larger than the screen
    // therefore keeps its top-left corner on it.
    const QPoint corner(
        std::max(free.left(), std::min(frame.left(), free.right() - frame.width() + 1)),
        std::max(free.top(), std::min(frame.top(), free.bottom() - frame.height() + 1)));
    if (corner != frame.topLeft())
        window.move(corner);
}

int currentPercent(const FormWindow& window) {
    // Rounded, so a zoom stored as 1.0999… reads as 110.
    return int(std::lround(window.zoom() * 100));
}

void zoomTo(FormWindow& window, int percent) {
    if (window.isFullScreen() || percent == currentPercent(window)) {
        QApplication::beep();
        return;
    }
    window.setZoom(percent / 100.0);
    keepOnScreen(window);
}

void zoomBy(FormWindow& window, int direction) {
    const int largest = largestZoomPercent(window.form(), roomOnScreen(window));
    zoomTo(window, steppedZoomPercent(currentPercent(window), direction, largest));
}

void onKeys(FormWindow& window, std::initializer_list<QKeySequence> keys,
            const std::function<void()>& action) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, &window);
        QObject::connect(shortcut, &QShortcut::activated, &window, action);
    }
}

} // namespace

int largestZoomPercent(const Form& form, QSize room) {
    // From a step above the estimate downwards: the estimate may fall short by rounding.
    const QRect free(QPoint(), room);
    // Example: a fit scale of 1.37 gives 137 / 10 = 13, plus one, so 140. The loop then tries 140,
    // 130 and lower, checking the rounded pixel size each time, and stops at 100.
    int percent = (int(fitScale(form, room) * 100) / zoomStepPercent + 1) * zoomStepPercent;
    while (percent > 100 && !free.contains(QRect(QPoint(), formSize(form, percent / 100.0))))
        percent -= zoomStepPercent;
    // The result is never below 100, even when 100 does not fit.
    return std::max(percent, 100);
}

int steppedZoomPercent(int percent, int direction, int largestPercent) {
    const int stepped = percent + direction * zoomStepPercent;
    // The max with `percent` lets a window already above a shrunk limit zoom out. Example: at 150
    // with a largest of 120, −1 gives 140, while +1 gives 160, which exceeds 150, so 150 stays.
    if (stepped < smallestZoomPercent || stepped > std::max(largestPercent, percent))
        return percent;
    return stepped;
}

void installShowKeys(FormWindow& window) {
    FormWindow* w = &window;
    // The shortcuts are children of the window, so each lambda's pointer lives as long as its
    // shortcut.
    onKeys(window, {Qt::Key_F11}, [w] { w->setFullScreen(!w->isFullScreen()); });
    onKeys(window, {Qt::Key_Escape}, [w] { w->setFullScreen(false); });
    onKeys(window, {QKeySequence::ZoomIn, Qt::CTRL | Qt::Key_Equal}, [w] { zoomBy(*w, +1); });
    onKeys(window, {QKeySequence::ZoomOut}, [w] { zoomBy(*w, -1); });
    onKeys(window, {Qt::CTRL | Qt::Key_0}, [w] { zoomTo(*w, 100); });
}

} // namespace kit
