#pragma once

#include "totals/score_file.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

namespace totals {

// Keeps the totals that a scoreboard shows true to the score file: a few times a second it
// looks whether another file has taken the place of the one last seen and, if so, reads the
// new totals under the lock (never waiting for it: a lock held elsewhere is tried again the
// next time) and gives them on (totalsRead), as a click would show them. A file that cannot be
// read gives nothing; it is read again only once it changes.
class TotalsFollower : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds interval{250};

    explicit TotalsFollower(LockTiming timing, QObject* parent = nullptr);

    // Follows the file at `path` from now on; `seen` is the file whose totals are shown now.
    void follow(const QString& path, std::optional<FileStamp> seen);

    // Looks at the file once, as the timer does.
    void look();

Q_SIGNALS:
    // Another file took the place of the one last seen, holding these totals.
    void totalsRead(const QString& total1, const QString& total2);

private:
    LockTiming m_timing;
    QTimer m_timer;
    QString m_path;
    std::optional<FileStamp> m_seen;
};

} // namespace totals
