#pragma once

#include "hall_channel/hall_message.h"
#include "host/window_keys.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QScreen;

namespace kit {

class BoxTurns;
class FormWindow;
class HallLink;
class HallView;

// The hall's screen of a host's window: the show's board on a projector, showing the form as it
// stood after the host's last action (see FormWindow::revealed), never what the host is typing.
// It is the show's board: no buttons, each text whole, the teams' names where the form says
// «1 команда» and «2 команда», and every box that a reveal changes turns over to its new text.
//
// F12 puts this window's board on air on the hall's screen of the desktop, quizkit-hall, a
// process of its own that every program of the kit shares (see hall/): one window on the
// projector all evening, showing the board of the program last put on air, or the title card
// between boards; F12 again takes it off air. Shift+F12 closes the hall's screen for the
// evening. What the hall may see goes over the channel (hall_channel/) after every reveal.
//
// A hall's screen that dies is started again at once (see HallLink), with this window's board
// back on air where it was, and where nothing was on air, the title card up again where the
// hall's screen was up. Where it cannot be started again, the host's window says so in one line.
//
// Where the hall's screen cannot be started or reached, F12 opens this window's own hall
// screen, as a window of this program (F1 says why): full screen on the largest screen other
// than the host's; with one screen only, beside the host's window; it opens by itself where
// this window's board was on air on a hall's screen that cannot be started again. That window
// closes again with F12, when its screen goes away, when the host's window closes, and when a
// hall's screen is reached after all, which then shows the board.
class AudienceScreen : public QObject {
public:
    explicit AudienceScreen(FormWindow& host);
    ~AudienceScreen() override;

    // The hall's program this window starts; empty for none, which leaves this window's own
    // hall screen. By default quizkit-hall beside the program.
    void setHallProgram(const QString& program);

    // The program whose board the hall's screen shows, by the name the hall knows its form by:
    // by default the running program's own name.
    void setProgram(const QString& name) { m_program = name; }

    // F12: on air and off, or this window's own hall screen open and closed.
    void toggle();
    // Reaches the hall's screen of the desktop, starting it where need be, with nothing on air
    // yet; where it cannot be had, F12 opens this window's own.
    void prepare();
    // Whether this window's board is on air on the hall's screen of the desktop.
    bool isOnAir() const { return m_onAir; }
    // The way to the hall's screen of the desktop, once this window has set out for it.
    const HallLink* hallLink() const { return m_hall.get(); }

    // This window's own hall screen, where there is no hall's screen of the desktop.
    void setOpen(bool open);
    bool isOpen() const { return m_view != nullptr; }
    // The view that the hall sees while this window's own screen is open, and its boxes turning
    // over; null otherwise.
    HallView* view() const { return m_view.get(); }
    BoxTurns* turns() const;

    // The screen this window's own hall screen opens on: the largest one other than the host's,
    // or null where there is none.
    static QScreen* screenFor(const QWidget& host);
    // A screen went away: if this window's own hall screen was on it, it closes.
    void screenGone(QScreen* screen);

    // Its keys, for the host's window to bind and its help to name.
    WindowKeys keys();
    // What F1 says of the hall's screen: why this window shows its own, where it does.
    QStringList helpLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void placeBesideHost();
    void showRevealed();
    void sendBoard();
    void askForAir();
    void reachHall();
    void noteNoHallProgram();
    void hallReached();
    void hallFailed(const QString& why);
    void hallGaveUp(const QString& why);
    void hallSays(const HallMessage& message);
    void closeForTheEvening();

    FormWindow& m_host;
    std::unique_ptr<HallView> m_view;
    QPointer<QScreen> m_screen; // the screen its own window was opened on, full screen
    std::unique_ptr<HallLink> m_hall;
    QString m_hallProgram;
    QString m_program;
    bool m_onAir = false;
    bool m_wantsAir = false;  // asked for on the way to the hall, or to be on air again
    bool m_hallWasUp = false; // the hall's screen was up, as the hall said
    QString m_whyOwnScreen;   // why the hall's screen of the desktop was not reached
};

} // namespace kit
