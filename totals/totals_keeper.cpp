/*
 * Wraps the update-cycle functions for one window, running each under the shared LockTiming. After
 * each write the follower is pointed at the file with the stamp just written, so its next look
 * finds nothing new and the window's own write never comes back. The follower's totalsRead is
 * passed straight on as this object's own signal.
 */
#include "totals/totals_keeper.h"

#include "host/form_window.h"
#include "messages/kit_error.h"
#include "messages/message_words.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace totals {

TotalsKeeper::TotalsKeeper(kit::FormWindow& window, LockTiming timing)
    : m_window(window)
    , m_timing(timing)
    , m_path(QFileInfo(scoreFileName.toString()).absoluteFilePath())
    , m_follower(timing) {
    connect(&m_follower, &TotalsFollower::totalsRead, this, &TotalsKeeper::totalsRead);
}

void TotalsKeeper::start() {
    // With no stamp seen yet, the look right after reads whatever file lies there and emits its
    // totals.
    m_follower.follow(m_path, std::nullopt);
    m_follower.look();
}

std::optional<CycleResult> TotalsKeeper::recordGame(const std::function<double()>& team1Points,
                                                    const std::function<double()>& team2Points,
                                                    const WriteAhead& ahead) {
    std::optional<CycleResult> result;
    try {
        // Only ScoreFileMissing is caught here; every other KitError from either run reaches the
        // caller unchanged.
        result = runUpdateCycle(team1Points, team2Points, m_timing, WhenMissing::Refuse, ahead);
    } catch (const ScoreFileMissing& missing) {
        if (!m_window.ask(u"Файл итогов не найден: его искали здесь: %1.\nНачать новую игру в "
                          u"этой папке? Будет создан файл a.txt с итогами 0 и 0, и к ним "
                          u"прибавятся очки этой игры."_s.arg(kit::quotedPath(missing.path()))))
            return std::nullopt;
        // Only after the host agrees is the cycle run again with Create, which makes a file of 0
        // and 0 under the lock before this game is added.
        result = runUpdateCycle(team1Points, team2Points, m_timing, WhenMissing::Create, ahead);
    }
    m_follower.follow(result->game.path, result->game.written);
    return result;
}

std::optional<NewShow> TotalsKeeper::startNewShow(const WriteAhead& ahead) {
    if (!m_window.ask(u"Начать новую игру? Итоги в a.txt станут 0 и 0."_s))
        return std::nullopt;
    NewShow show = totals::startNewShow(m_timing, ahead);
    // Where no reset was written there is no stamp to hold back, so the next look reads the file
    // again.
    m_follower.follow(show.path, show.reset ? std::optional(show.reset->written) : std::nullopt);
    return show;
}

FileStamp TotalsKeeper::takeBack(const RecordedGame& game, const TakeBackWords& words,
                                 const WriteAhead& ahead) {
    const TakenBack taken = takeBackGame(game, m_timing, ahead);
    if (taken.outcome == TakeBack::FileChanged)
        throw kit::KitError(
            u"%1 нельзя отменить: %2 файл итогов %3 изменился — его записала другая программа "
            u"или его исправили вручную, и итоги уже включают более позднюю игру.\nИтоги не "
            u"изменились%4"_s.arg(words.what, words.since, kit::quotedPath(game.path), words.then));
    // Read again at the next look: what it holds is the totals shown now.
    m_follower.follow(game.path, std::nullopt);
    return taken.written;
}

} // namespace totals
