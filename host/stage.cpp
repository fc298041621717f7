#include "host/stage.h"

#include "forms/form_layout.h"
#include "forms/form_view.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

double scaleOf(int percent) {
    return percent / 100.0;
}

// What the screen leaves for the window's inside: its free area less the window's frame.
QSize roomOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return window.size();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    return screen->availableGeometry().size() - frame;
}

// The least and largest size the window manager is told of, set on the native window alone: the
// widget's own limits would resize the widget at once, whatever state it is in.
void tellLimits(QWidget& window, QSize least, QSize largest) {
    if (QWindow* native = window.windowHandle()) {
        native->setMinimumSize(least);
        native->setMaximumSize(largest);
    }
}

// A window grown past the screen's right or bottom edge moves back onto it.
void keepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect frame = window.frameGeometry();
    const QPoint corner = keptWithin(frame, screen->availableGeometry());
    if (corner != frame.topLeft())
        window.move(corner);
}

} // namespace

QPoint keptWithin(const QRect& frame, const QRect& free) {
    return {std::max(free.left(), std::min(frame.left(), free.right() - frame.width() + 1)),
            std::max(free.top(), std::min(frame.top(), free.bottom() - frame.height() + 1))};
}

int fittingZoomPercent(const Form& form, QSize room, int ceiling) {
    const QRect free(QPoint(), room);
    int percent = ceiling;
    while (percent > smallestZoomPercent &&
           !free.contains(QRect(QPoint(), formSize(form, scaleOf(percent)))))
        percent -= zoomStepPercent;
    return std::max(percent, smallestZoomPercent);
}

int largestZoomPercent(const Form& form, QSize room) {
    // From a step above the estimate downwards: the estimate may fall short by rounding.
    const int estimate = (int(fitScale(form, room) * 100) / zoomStepPercent + 1) * zoomStepPercent;
    return std::max(fittingZoomPercent(form, room, estimate), designedZoomPercent);
}

int steppedZoomPercent(int percent, int direction, int largestPercent) {
    const int stepped = percent + direction * zoomStepPercent;
    if (stepped < smallestZoomPercent || stepped > std::max(largestPercent, percent))
        return percent;
    return stepped;
}

Stage::Stage(FormView& view)
    : m_view(view) {
    m_view.installEventFilter(this);
}

WindowKeys Stage::keys() {
    const auto run = [](QKeySequence key, std::function<void()> action) {
        return KeyAction{.press = key, .run = std::move(action)};
    };
    return {
        {.keys = u"F11"_s,
         .does = u"во весь экран и обратно в окно"_s,
         .actions = {run(Qt::Key_F11, [this] { setFullScreen(!m_view.isFullScreen()); })},
         .reveal = Reveal::No},
        {.keys = u"Esc"_s,
         .does = u"выйти из полноэкранного режима"_s,
         .actions = {run(Qt::Key_Escape, [this] { setFullScreen(false); })},
         .reveal = Reveal::No},
        {.keys = u"Ctrl+Плюс, Ctrl+Минус"_s,
         .does = u"окно крупнее, мельче; Ctrl+0 — обычный размер"_s,
         .actions = {run(QKeySequence::ZoomIn, [this] { zoomBy(+1); }),
                     run(Qt::CTRL | Qt::Key_Equal, [this] { zoomBy(+1); }),
                     run(QKeySequence::ZoomOut, [this] { zoomBy(-1); }),
                     run(Qt::CTRL | Qt::Key_0, [this] { zoomTo(designedZoomPercent); })},
         .reveal = Reveal::No},
    };
}

void Stage::setZoomPercent(int percent) {
    m_zoomPercent = percent;
    if (m_comingBack)
        settleBack();
    else if (!m_view.isFullScreen())
        m_view.setFixedSize(windowSize());
    followViewSize();
}

QSize Stage::windowSize() const {
    return formSize(m_view.form(), scaleOf(m_zoomPercent));
}

// The window comes back where it was and as large as it was, frame and all. Its fixed size is
// asked for before the way back, so that the window manager frames it as a window of fixed size
// again: openbox, for one, lays out a frame only when it moves or resizes the window, and would
// keep the handle it gives a window that can be resized. Then nothing changes until the window
// manager has given the window back (see settleBack): till then Qt still takes the full
// screen's corner for the window's place, and a new size would be asked for at that corner.
void Stage::setFullScreen(bool fullScreen) {
    if (fullScreen == m_view.isFullScreen())
        return;
    if (fullScreen) {
        // Not yet given back, the window still has the full screen's place: the last one stands.
        if (!m_comingBack)
            m_windowPosition = m_view.geometry().topLeft();
        m_comingBack = false;
        // A window of fixed size is one that a window manager may refuse to fill the screen.
        // The native window's limits are lifted too: back from full screen but not yet given
        // back, it has the fixed size while the widget's limits are still lifted.
        m_view.setMinimumSize(0, 0);
        m_view.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        tellLimits(m_view, QSize(0, 0), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        m_view.showFullScreen();
    } else {
        tellLimits(m_view, windowSize(), windowSize());
        m_comingBack = true;
        m_view.showNormal();
    }
    followViewSize();
}

// The window manager has given the window back (or the zoom changed before it did): the window
// asks for its own place and size, should the window manager have put it elsewhere, and the
// widget has its fixed size again.
void Stage::settleBack() {
    m_comingBack = false;
    m_view.setGeometry(QRect(m_windowPosition, windowSize()));
    m_view.setFixedSize(windowSize());
}

QPoint Stage::windowPlace() const {
    if (m_view.isFullScreen() || m_comingBack)
        return m_windowPosition;
    return m_view.geometry().topLeft();
}

void Stage::fitIntoScreen() {
    if (m_view.isFullScreen())
        return;
    const int fitting = fittingZoomPercent(m_view.form(), roomOnScreen(m_view), m_zoomPercent);
    if (fitting != m_zoomPercent)
        setZoomPercent(fitting);
    keepOnScreen(m_view);
}

void Stage::zoomTo(int percent) {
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
    // The first size the window manager gives the window out of full screen is its answer.
    if (watched == &m_view && event->type() == QEvent::Resize && m_comingBack &&
        !m_view.isFullScreen())
        settleBack();
    if (watched == &m_view &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
        followViewSize();
    return QObject::eventFilter(watched, event);
}

// Full screen fits the form to whatever size the screen gave the view; a window has the zoom.
void Stage::followViewSize() {
    if (m_view.isFullScreen())
        m_view.layOutToFill();
    else
        m_view.layOut(scaleOf(m_zoomPercent), QPoint(0, 0));
    Q_EMIT laidOut();
}

} // namespace kit
