#pragma once

#include "forms/loose_value.h"
#include "host/form_window.h"
#include "host/window_keys.h"
#include "totals/score_cycle.h"
#include "totals/score_file.h"
#include "totals/totals_keeper.h"

#include <optional>
#include <variant>

namespace kit {
class HostWindow;
class SoundPlayer;
} // namespace kit

namespace scoreboard {

// The one click of a game scoreboard and the form variables it keeps, with the keys around it:
// Enter, Ctrl+Z, Ctrl+N and F1. Once it has shown totals, it keeps them true to the file;
// before that, the hall's screen alone shows the file's totals, from the start.
class Scoreboard {
public:
    // The scoreboard's click and keys in `host`'s window, its help in the host's help.
    explicit Scoreboard(kit::HostWindow& host, totals::LockTiming timing = {});

    // Adds the points in Text1 and Text2 to the running totals in "a.txt" and shows the new
    // totals in Text3 and Text4. A recorded game, a new show and a take-back each end the
    // boxes' typing history, so that Ctrl+Z right after takes that action back and the typed
    // points stay. Where no file lies at all, asks whether to start a new show
    // there, and on «Да» starts it with this game.
    void recordGame();

    // Takes back the last game that this window recorded, once: the totals from before it
    // return to "a.txt" and to Text3 and Text4, if the file still holds what the game wrote.
    // A new show is taken back the same way.
    void takeBackLastGame();

    // Asks whether to start a new show, and on «Да» makes the totals in "a.txt" 0 and 0; the
    // points typed stay.
    void askForNewShow();

    // The scoreboard's keys: bound in the window, and named by F1.
    kit::WindowKeys keys();
    // What F1 tells of the scoreboard besides its keys: the file it keeps the totals in.
    QString about() const;

    // The file is looked at a few times a second; tests look at it when they like.
    totals::TotalsFollower& follower() { return m_totals.follower(); }

    const kit::LooseValue& teamTotal1() const { return m_teamTotal1; }
    const QString& teamTotal2() const { return m_teamTotal2; }

private:
    void record(totals::CycleResult result);
    void showTotals(const QString& total1, const QString& total2);
    void showFollowedTotals(const QString& total1, const QString& total2);

    // A new show where there were no totals before it to go back to.
    struct ShowWithoutTotalsBefore {};
    // What Ctrl+Z can take back: nothing, the last game (or new show) this window wrote, or a
    // new show that it must refuse to take back.
    using LastWrite = std::variant<std::monostate, totals::RecordedGame, ShowWithoutTotalsBefore>;

    kit::FormWindow& m_window;
    kit::SoundPlayer& m_sound;
    kit::LooseValue m_teamTotal1;
    QString m_teamTotal2;
    LastWrite m_lastWrite;
    bool m_totalsShown = false; // by this window: a game, a new show or a take-back
    totals::TotalsKeeper m_totals;
};

} // namespace scoreboard
