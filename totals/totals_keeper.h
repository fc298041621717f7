#pragma once

#include "totals/score_cycle.h"
#include "totals/totals_follower.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace kit {
class FormWindow;
}

namespace totals {

// How a window names a write of its own in the message that refuses to take it back because
// "a.txt" changed since: "<what> нельзя отменить: <since> файл итогов … изменился …".
struct TakeBackWords {
    QString what;  // «Последнюю игру», «Отданный банк»
    QString since; // «после неё», «после этого»
    QString then;  // what follows «Итоги не изменились», up to the message's end
};

// The running totals that a window keeps in "a.txt" in the working folder: every write the
// window makes to the file (a game, a new show, a game taken back), asking the host over the
// window where it must, and the file followed from the start, so that what other programs
// write comes back as totalsRead. What the window writes itself never comes back.
class TotalsKeeper : public QObject {
    Q_OBJECT

public:
    TotalsKeeper(kit::FormWindow& window, LockTiming timing);

    // Follows the file from now on, and looks at it at once: its totals come as totalsRead.
    void start();

    // The file, made absolute as the window started.
    const QString& path() const { return m_path; }

    // Adds one game's points (what the callbacks give) to the totals, as runUpdateCycle does;
    // where no file lies at all, asks the host over the window whether to start a new show
    // there, and on «Да» starts it with this game. The game as recorded, or none where the host
    // answered «Нет»; a failure is a KitError. `ahead` is told each write before it is made.
    std::optional<CycleResult> recordGame(const std::function<double()>& team1Points,
                                          const std::function<double()>& team2Points,
                                          const WriteAhead& ahead = {});

    // Asks whether to start a new show, and on «Да» makes the totals 0 and 0 (see
    // totals::startNewShow). The new show, or none where the host answered «Нет».
    std::optional<NewShow> startNewShow(const WriteAhead& ahead = {});

    // Puts the totals from before `game` back in the file, if it still holds what the game
    // wrote; otherwise the file stays as it is and the click ends with the message that says
    // so, naming the game in `words`. The stamp of the file put back.
    FileStamp takeBack(const RecordedGame& game, const TakeBackWords& words,
                       const WriteAhead& ahead = {});

    // The file is looked at a few times a second; tests look at it when they like.
    TotalsFollower& follower() { return m_follower; }

Q_SIGNALS:
    // Another program's write: the file now holds these totals.
    void totalsRead(const QString& total1, const QString& total2);

private:
    kit::FormWindow& m_window;
    LockTiming m_timing;
    QString m_path;
    TotalsFollower m_follower;
};

} // namespace totals
