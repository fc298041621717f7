#pragma once

#include "host/window_keys.h"

#include <chrono>
#include <optional>

namespace rounds {

// The face-off that starts a question: the host readies the buttons, and the first team to
// press answers first; the other's press is locked out until the buttons are readied again.
// Which press came first is decided by the presses' own stamps (the desktop's clock), not by
// the order the program handles them in; two presses stamped alike are a tie. A press before
// the buttons are ready is a false start. A key's own repeat while it is held counts for
// nothing.
class FaceOff {
public:
    // What a press came to.
    enum class Outcome {
        Ignored,    // a repeat, a team pressing again, or a press after both had pressed
        FalseStart, // before the buttons were ready
        First,      // the first press since they were: this team answers first
        Later,      // the other team's press, stamped after the first
        Earlier,    // the other team's press, stamped before the first: it answers first
        Tie,        // the other team's press, stamped as the first
    };

    // A press within this time after the first is told to the host, with how much later.
    static constexpr std::chrono::milliseconds toldWithin{1000};

    // The buttons ready: the next press answers first.
    void ready();
    // The buttons no longer ready, and no team answers first (the next question).
    void stop();
    Outcome press(int team, kit::KeyStamp stamp);

    bool isReady() const { return m_ready; }
    // The team that answers first (0 or 1), none before a press or after a tie.
    std::optional<int> first() const;
    // How much later the other team pressed, where it did within toldWithin.
    std::optional<std::chrono::milliseconds> otherLater() const;
    bool isTie() const;
    // The team whose press came before the buttons were ready, since the last ready or stop.
    std::optional<int> falseStart() const { return m_falseStart; }

private:
    struct Press {
        int team;
        std::uint32_t time;
    };

    bool m_ready = false;
    std::optional<Press> m_first;
    std::optional<Press> m_second;
    std::optional<int> m_falseStart;
};

} // namespace rounds
