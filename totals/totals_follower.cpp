#include "totals/totals_follower.h"

#include "forms/conversions.h"

#include <QLockFile>

namespace totals {
namespace {

// The totals as a click that added nothing would show them: each as the text of its number.
// No sum is made, so no floating-point flags are read: whatever else the program computed
// before has no say here.
std::pair<QString, QString> shownTotals(const ScoreLines& lines) {
    return {kit::textFromNumber(kit::numberFromText(lines.first)),
            kit::textFromNumber(kit::numberFromText(lines.second))};
}

} // namespace

TotalsFollower::TotalsFollower(LockTiming timing, QObject* parent)
    : QObject(parent)
    , m_timing(timing) {
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &TotalsFollower::look);
}

void TotalsFollower::follow(const QString& path, std::optional<FileStamp> seen) {
    m_path = path;
    m_seen = seen;
    m_timer.start();
}

void TotalsFollower::look() {
    if (m_path.isEmpty())
        return;
    ScoreFile file(m_path, m_timing);
    const std::optional<FileStamp> now = file.stamp();
    if (!now || now == m_seen)
        return;
    try {
        ScoreLines lines;
        {
            const auto lock = file.tryLock();
            if (!lock)
                return; // another program is writing: the next look reads what it wrote
            m_seen = file.stamp();
            lines = file.readTwoLines();
        } // the lock goes before the window is touched: other clicks need not wait for it
        const auto [total1, total2] = shownTotals(lines);
        Q_EMIT totalsRead(total1, total2);
    } catch (const kit::KitError&) {
        m_seen = now; // said nothing of; the next click says what is wrong
    }
}

} // namespace totals
