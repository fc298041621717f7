/*
 * Countdown has three states: at full time (nothing shown), running (a deadline is set and
 * remaining() reads the clock), and paused or stopped (m_left holds what is left). Starting sets
 * the deadline to now plus m_left, pausing stores remaining() in m_left and clears the deadline,
 * and reset() returns to full time. Because the clock is injected, tests can drive time.
 */
#include "board/countdown.h"

#include <algorithm>

namespace board {

using namespace std::chrono;

Countdown::Countdown(Times times, Clock clock)
    : m_times(times)
    , m_clock(std::move(clock)) {}

Countdown::Duration Countdown::fullTime(Player player) const {
    return player == Player::Second ? m_times.second : m_times.first;
}

bool Countdown::startOrPause(Player player) {
    if (m_deadline) {
        pause();
        return true;
    }
    // Only the first start after a reset picks whose full time is counted; later resumes keep
    // m_counted.
    if (m_atFullTime) {
        m_left = fullTime(player);
        m_counted = player;
        m_atFullTime = false;
        m_zeroTold = false;
    } else if (m_left == Duration::zero()) {
        return false;
    }
    m_deadline = m_clock() + m_left;
    return true;
}

bool Countdown::pauseFor(Player player) {
    if (!m_deadline || player != m_counted)
        return false;
    pause();
    return true;
}

void Countdown::pause() {
    m_left = remaining();
    m_deadline.reset();
}

void Countdown::reset() {
    m_deadline.reset();
    m_atFullTime = true;
    m_zeroTold = false;
    m_left = Duration::zero();
}

Countdown::Duration Countdown::remaining() const {
    if (!m_deadline)
        return m_left;
    // This clamps a deadline already passed to zero, however late it is read.
    return std::max<Duration>(*m_deadline - m_clock(), Duration::zero());
}

std::optional<int> Countdown::shownSeconds() const {
    if (m_atFullTime)
        return std::nullopt;
    return int(ceil<seconds>(remaining()).count());
}

std::optional<milliseconds> Countdown::nextChangeIn() const {
    if (!m_deadline || isAtZero())
        return std::nullopt;
    const Duration left = remaining();
    // For example, with 3.4 s left the shown value is 4, shownFrom is 3 s, and the result is 400
    // ms; with exactly 3 s left it is 1000 ms.
    const Duration shownFrom = ceil<seconds>(left) - seconds(1); // the next second shown
    return ceil<milliseconds>(left - shownFrom);
}

bool Countdown::takeZeroReached() {
    if (m_atFullTime || m_zeroTold || !isAtZero())
        return false;
    m_zeroTold = true;
    m_left = Duration::zero(); // stopped at zero: F7 has nothing more to count
    m_deadline.reset();
    return true;
}

} // namespace board
