/*
 * Sizes a form view's window to a zoom percent and switches it between that and full screen, where
 * the form is instead scaled to fit and centred. A Stage is a child of its view, filters the
 * view's resize and window-state events and owns the keys that drive it; every size change ends in
 * followViewSize, which lays the form out again. Zoom steps are bounded below by
 * smallestZoomPercent and above by what fits the screen's free area, though never below
 * designedZoomPercent.
 */
#include "common/stage.h"

#include "common/form_layout.h"
#include "common/form_view.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <initializer_list>

namespace kit {
namespace {

// A percent as a scale factor: 150 gives 1.5.
double scaleOf(int percent) {
    return percent / 100.0;
}

// What the screen leaves for the window's inside: its free area less the window's frame.
QSize roomOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    // Without a screen, the window's current size is the only room known.
    if (!screen)
        return window.size();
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
    // Each coordinate stops where the frame's far edge meets the free area's, but never before its
    // near edge: a 600-wide frame at 1500 on a free width from 0 to 1919 moves to 1320, and a
    // frame wider than the area lands at its left.
    const QPoint corner(
        std::max(free.left(), std::min(frame.left(), free.right() - frame.width() + 1)),
        std::max(free.top(), std::min(frame.top(), free.bottom() - frame.height() + 1)));
    if (corner != frame.topLeft())
        window.move(corner);
}

} // namespace

int largestZoomPercent(const Form& form, QSize room) {
    // From a step above the estimate downwards: the estimate may fall short by rounding.
    const QRect free(QPoint(), room);
    // With a step of 25 and a fit of 1.37, 137 / 25 is 5, so the search starts at 150 and falls a
    // step at a time until the form at that scale lies within the room.
    int percent = (int(fitScale(form, room) * 100) / zoomStepPercent + 1) * zoomStepPercent;
    while (percent > designedZoomPercent &&
           !free.contains(QRect(QPoint(), formSize(form, scaleOf(percent)))))
        percent -= zoomStepPercent;
    return std::max(percent, designedZoomPercent);
}

int steppedZoomPercent(int percent, int direction, int largestPercent) {
    const int stepped = percent + direction * zoomStepPercent;
    // A percent already above the largest, as after a move to a smaller screen, may still step
    // down but not up; an unchanged result makes zoomTo beep.
    if (stepped < smallestZoomPercent || stepped > std::max(largestPercent, percent))
        return percent;
    return stepped;
}

Stage::Stage(FormView& view)
    : QObject(&view)
    , m_view(view) {
    m_view.installEventFilter(this);
    installKeys();
}

Stage::~Stage() {
    // The shortcuts belong to the view, not to this object, so they are deleted here; one the view
    // has already deleted leaves a null pointer.
    for (const QPointer<QShortcut>& key : m_keys)
        delete key.data();
}

void Stage::installKeys() {
    const auto onKeys = [this](std::initializer_list<QKeySequence> keys, auto action) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, &m_view);
            connect(shortcut, &QShortcut::activated, this, action);
            m_keys.emplace_back(shortcut);
        }
    };
    onKeys({Qt::Key_F11}, [this] { setFullScreen(!m_view.isFullScreen()); });
    onKeys({Qt::Key_Escape}, [this] { setFullScreen(false); });
    onKeys({QKeySequence::ZoomIn, Qt::CTRL | Qt::Key_Equal}, [this] { zoomBy(+1); });
    onKeys({QKeySequence::ZoomOut}, [this] { zoomBy(-1); });
    onKeys({Qt::CTRL | Qt::Key_0}, [this] { zoomTo(designedZoomPercent); });
}

void Stage::setZoomPercent(int percent) {
    m_zoomPercent = percent;
    // In full screen only the percent is kept; setFullScreen applies it on leaving.
    if (!m_view.isFullScreen())
        m_view.setFixedSize(formSize(m_view.form(), scaleOf(m_zoomPercent)));
    followViewSize();
}

void Stage::setFullScreen(bool fullScreen) {
    if (fullScreen == m_view.isFullScreen())
        return;
    if (fullScreen) {
        // A window of fixed size is one that a window manager may refuse to fill the screen.
        m_view.setMinimumSize(0, 0);
        m_view.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_view.showFullScreen();
    } else {
        m_view.showNormal();
        m_view.setFixedSize(formSize(m_view.form(), scaleOf(m_zoomPercent)));
    }
    followViewSize();
}

void Stage::zoomTo(int percent) {
    // A zoom to the current percent, as at either limit, changes nothing and beeps, as any zoom in
    // full screen does.
    if (m_view.isFullScreen() || percent == m_zoomPercent) {
        QApplication::beep();
        return;
    }
    setZoomPercent(percent);
    keepOnScreen(m_view);
}

void Stage::zoomBy(int direction) {
    const int largest = largestZoomPercent(m_view.form(), roomOnScreen(m_view));
    zoomTo(steppedZoomPercent(m_zoomPercent, direction, largest));
}

bool Stage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_view &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
        followViewSize();
    return QObject::eventFilter(watched, event);
}

// Full screen fits the form to whatever size the screen gave the view; a window has the zoom.
void Stage::followViewSize() {
    if (!m_view.isFullScreen()) {
        m_view.layOut(scaleOf(m_zoomPercent), QPoint(0, 0));
        return;
    }
    const double scale = fitScale(m_view.form(), m_view.size());
    m_view.layOut(scale, centredOrigin(m_view.form(), scale, m_view.size()));
}

} // namespace kit
