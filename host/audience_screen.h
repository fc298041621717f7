#pragma once

#include "host/window_keys.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QScreen;

namespace kit {

class BoxTurns;
class FormWindow;
class HallView;

// The audience screen of a host's window: a second view of the same form, for the hall on a
// projector, that shows the form as it stood after the host's last action (see
// FormWindow::revealed) and never what the host is typing. It is the show's board: no buttons,
// each text whole, and every box that a reveal changes turns over to its new text (see
// BoxTurns). It is a picture alone: no cursor, no focus, no input, one graphic to a screen
// reader; message boxes stay over the host's window, which keeps the keyboard.
//
// F12 in the host's window opens it and closes it again. It opens full screen on the largest
// screen other than the host's; with one screen only, as an ordinary window beside the host's,
// which the window manager may move, maximise or make full screen: the form fills whatever size
// it is given, centred. It closes when its screen goes away and when the host's window closes.
class AudienceScreen : public QObject {
public:
    explicit AudienceScreen(FormWindow& host);
    ~AudienceScreen() override;

    void setOpen(bool open);
    bool isOpen() const { return m_view != nullptr; }
    void toggle() { setOpen(!isOpen()); }

    // The view that the hall sees while it is open, and its boxes turning over; null otherwise.
    HallView* view() const { return m_view.get(); }
    BoxTurns* turns() const;

    // The screen an audience screen of `host` opens on: the largest one other than the host's,
    // or null where there is none.
    static QScreen* screenFor(const QWidget& host);

    // A screen went away: if the audience screen was on it, it closes.
    void screenGone(QScreen* screen);

    // Its key, for the host's window to bind and its help to name.
    WindowKeys keys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void placeBesideHost();
    void showRevealed();

    FormWindow& m_host;
    std::unique_ptr<HallView> m_view;
    QPointer<QScreen> m_screen; // the screen it was opened on, full screen
};

} // namespace kit
