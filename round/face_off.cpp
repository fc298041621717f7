/*
 * Decides which team's press came first from the presses' own time stamps. ready and stop reset
 * everything by assigning a fresh FaceOff, and ready then arms it. press keeps the first two
 * presses from different teams, swapping them when the second is stamped earlier, so that m_first
 * always holds the team that answers first.
 */
#include "round/face_off.h"

namespace rounds {
namespace {

// How far `later` is after `earlier` on the desktop's clock, which wraps around: negative where
// it is before.
std::int64_t after(std::uint32_t earlier, std::uint32_t later) {
    // The difference is read as signed 32 bits: earlier 100, later 90 gives -10; earlier
    // 0xFFFFFFF0, later 0x10 gives 32.
    return std::int32_t(later - earlier);
}

} // namespace

void FaceOff::ready() {
    *this = FaceOff();
    m_ready = true;
}

void FaceOff::stop() {
    *this = FaceOff();
}

FaceOff::Outcome FaceOff::press(int team, kit::KeyStamp stamp) {
    if (stamp.repeat)
        return Outcome::Ignored;
    if (!m_ready) {
        // A later false start replaces the team kept before.
        m_falseStart = team;
        return Outcome::FalseStart;
    }
    if (!m_first) {
        m_first = Press{team, stamp.time};
        return Outcome::First;
    }
    if (m_second || m_first->team == team)
        return Outcome::Ignored;
    m_second = Press{team, stamp.time};
    const std::int64_t late = after(m_first->time, stamp.time);
    if (late == 0)
        return Outcome::Tie;
    if (late > 0)
        return Outcome::Later;
    // m_first must hold the earlier press, which first() and otherLater() rely on.
    std::swap(*m_first, *m_second);
    return Outcome::Earlier;
}

std::optional<int> FaceOff::first() const {
    if (!m_first || isTie())
        return std::nullopt;
    return m_first->team;
}

std::optional<std::chrono::milliseconds> FaceOff::otherLater() const {
    if (!m_first || !m_second)
        return std::nullopt;
    const std::chrono::milliseconds late(after(m_first->time, m_second->time));
    // Zero is a tie, and a press more than toldWithin late is not told.
    if (late <= std::chrono::milliseconds(0) || late > toldWithin)
        return std::nullopt;
    return late;
}

bool FaceOff::isTie() const {
    return m_first && m_second && m_first->time == m_second->time;
}

} // namespace rounds
