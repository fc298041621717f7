#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace board {

// The final game's clock: a player's time counted down to zero from a deadline on a monotonic
// clock, so that zero comes at the full time plus the pauses however late its ticks are looked
// at. It knows nothing of windows: what to show is asked for, and the caller looks again when
// nextChangeIn() says.
class Countdown {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Duration = std::chrono::steady_clock::duration;

    enum class Player { First, Second };
    struct Times {
        std::chrono::seconds first{20};
        std::chrono::seconds second{25};
    };

    explicit Countdown(Times times, Clock clock = std::chrono::steady_clock::now);

    // F7: starts the player's full time when it stands at its full time, pauses it while it
    // runs, resumes it while paused. At zero there is nothing to do: false.
    bool startOrPause(Player player);
    // F8 and a new pair: back to the full time, stopped.
    void reset();
    // A player's «Итог»: pauses the clock, as F7 does, while it runs that player's time; a clock
    // stopped, paused or counting the other player's time stays as it is. Whether it paused.
    bool pauseFor(Player player);

    bool isRunning() const { return m_deadline.has_value(); }
    bool isAtZero() const { return remaining() == Duration::zero(); }
    Duration remaining() const;
    // The whole seconds shown, rounded up ("20" … "1", then "0"); none while stopped at its full
    // time, when nothing is shown.
    std::optional<int> shownSeconds() const;
    // Time until the shown seconds next change (zero included), rounded up to a millisecond;
    // none while stopped.
    std::optional<std::chrono::milliseconds> nextChangeIn() const;
    // Whether zero has been reached and not yet told: true once for each run down to zero.
    bool takeZeroReached();

    void setTimes(Times times) { m_times = times; }
    const Times& times() const { return m_times; }

private:
    Duration fullTime(Player player) const;
    void pause();

    Times m_times;
    Clock m_clock;
    bool m_atFullTime = true;
    bool m_zeroTold = false;
    Player m_counted = Player::First;                                // whose time since the start
    Duration m_left{0};                                              // while paused or stopped
    std::optional<std::chrono::steady_clock::time_point> m_deadline; // while running
};

} // namespace board
