#pragma once

#include "board/countdown.h"
#include "board/countdown_settings.h"
#include "forms/form_description.h"
#include "host/window_keys.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace kit {
class FormWindow;
}

namespace board {

// The final game's clock on the board's window: started, paused and resumed by F7, put back by
// F8 and by a new pair, shown in large figures in the empty band under the board's last row,
// on the host's window and on the audience screen (the last five seconds in red), and read by a
// screen reader. Nothing is shown while it stands at its full time.
class BoardClock : public QObject {
public:
    // `band` is the label that shows it, over the form of `window`.
    BoardClock(kit::FormWindow& window, const kit::Control& band, CountdownSettings settings,
               Countdown::Clock clock = std::chrono::steady_clock::now);

    // F7, with the player whose time a start counts; at zero there is nothing to count and the
    // window beeps.
    void startOrPause(Countdown::Player player);
    // F8, and a new pair.
    void reset();
    // A player's «Итог»: that player's time, while it runs, stops where it stands and stays
    // shown, as F7 pauses it; the clock is left as it is otherwise.
    void stopFor(Countdown::Player player);

    // Runs once each time the clock reaches zero (the sound «время»).
    void setWhenZero(std::function<void()> whenZero) { m_whenZero = std::move(whenZero); }

    const Countdown& countdown() const { return m_countdown; }

    // Shows the clock as it now stands, tells zero, and looks again when the figure changes;
    // its own timer calls it when the figure changes.
    void refresh();

    // Its keys, F7 counting the time of the player that `playerInFocus` gives, and what F1
    // says of the players' times.
    kit::WindowKeys keys(std::function<Countdown::Player()> playerInFocus);
    QString about() const;

private:
    void showFigure();

    kit::FormWindow& m_window;
    std::string_view m_band;
    CountdownSettings m_settings;
    Countdown m_countdown;
    QTimer m_tick;
    std::function<void()> m_whenZero;
};

} // namespace board
