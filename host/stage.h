#pragma once

#include "host/window_keys.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

namespace kit {

class FormView;
struct Form;

// The zoom of a window goes in steps of 10 %, from 50 % up to the largest step at which the
// window still fits the room the screen gives it. A window opens at a step that fits, 100 % at
// most; Ctrl+Plus may still take it to 100 % where even that does not fit, since the host asked
// for it.
constexpr int zoomStepPercent = 10;
constexpr int smallestZoomPercent = 50;
constexpr int designedZoomPercent = 100;

// The largest step, `ceiling` at most, at which the form fits `room`; the smallest step where
// none does.
int fittingZoomPercent(const Form& form, QSize room, int ceiling);

// The largest step Ctrl+Plus reaches: the largest that fits `room`, and 100 % at least.
int largestZoomPercent(const Form& form, QSize room);

// Where a window's `frame` stands moved as little as it takes to lie within `free`; its top
// left corner, where the window is larger than `free`.
QPoint keptWithin(const QRect& frame, const QRect& free);

// The zoom after one step in `direction` (+1 larger, -1 smaller); the same zoom at a limit.
int steppedZoomPercent(int percent, int direction, int largestPercent);

// A form view on stage: how large it is drawn, in a window or filling the screen. It owns the
// zoom and drives the view; the view never calls it.
//
// In a window, the zoom (100 % is the window as designed) gives the window a fixed size. In
// full screen the form is as large as fits the screen, centred, with bands of the form's colour
// left over; the zoom waits for the way back. The stage follows every size the window manager
// gives the view.
//
// Its keys (keys()), none of them shown on the window: F11 fills the screen and brings the
// window back where it was, as large as it was, and so does Esc in full screen; Ctrl+Plus (or
// Ctrl+=), Ctrl+Minus and Ctrl+0 zoom in and out in steps and back to 100 %. A zoom key that can
// change nothing (at a limit, or in full screen) beeps.
class Stage : public QObject {
    Q_OBJECT

public:
    explicit Stage(FormView& view);

    int zoomPercent() const { return m_zoomPercent; }
    void setZoomPercent(int percent);
    void setFullScreen(bool fullScreen);

    // Where the window's inside stands as a window: in full screen, where it goes back to.
    QPoint windowPlace() const;
    // A window whose frame passes the free area of its screen steps its zoom down until it
    // fits (50 % at the least) and moves onto it; nothing changes in full screen.
    void fitIntoScreen();

    // The keys of the stage, for the window to bind and its help to name.
    WindowKeys keys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // The view has been laid out, at a new zoom or size: the marks that stand over the form
    // follow it.
    void laidOut();

private:
    void zoomTo(int percent);
    void zoomBy(int direction);
    void followViewSize();
    QSize windowSize() const;
    void settleBack();

    FormView& m_view;
    int m_zoomPercent = designedZoomPercent;
    QPoint m_windowPosition;   // of the window's inside, as it went full screen
    bool m_comingBack = false; // out of full screen, until the window manager gives it back
};

} // namespace kit
