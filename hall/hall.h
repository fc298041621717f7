#pragma once

#include "hall/hall_screen.h"
#include "hall_channel/hall_connection.h"
#include "hall_channel/local_socket.h"
#include "settings/show_settings.h"
#include "totals/totals_follower.h"

#include <QLockFile>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace kit {
class HallView;
}

namespace hall {

// The hall's screen of one desktop, for the whole evening: the programs of the kit reach it
// over the channel (see hall_channel/), each sending what the hall may see of its window; one
// of them at a time is on air, the others wait with their boards kept, so that each goes on air
// at once. With none on air the hall sees the title card: the show's and the teams' names from
// the settings file and the totals of the "a.txt" of the program last on air.
//
// A program's F12 puts it on air or takes it off; a message that cannot be read is dropped
// (the channel says so on standard error); the hall ends when a program asks it to (telling
// every program that it closes on purpose) and when the last program has gone.
//
// Once its screen is up, the hall tells each program so: should the hall die, the programs start
// another, and one that heard it asks the new hall to put its screen up again, so that the
// projector shows the title card rather than the desktop where no board goes back on air. The
// title card waits `upWait` for the program that was on air, which comes back at the same moment:
// the hall sees that board again at once, not the title card fading into it.
class Hall : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds upWait{300};

    explicit Hall(const kit::ShowNames& names);
    ~Hall() override;

    // Listens at `path`; false, with why on standard error, where another hall already does or
    // the socket cannot be made.
    bool listen(const QString& path);

    HallScreen& screen() { return m_screen; }
    // Whether any program has reached it yet.
    bool hasHadPrograms() const { return m_hadPrograms; }
    // The program on air, by its name; empty where the title card shows.
    QString onAir() const;

Q_SIGNALS:
    // A program asked it to close, or the last program has gone: the hall's evening is over.
    void finished();

private:
    struct Program {
        std::unique_ptr<kit::HallConnection> connection;
        std::optional<kit::HallBoard> board;
        std::unique_ptr<kit::HallView> view; // made the first time it goes on air
    };

    void connectProgram(int socket);
    void receive(kit::HallConnection* from, const kit::HallMessage& message);
    void receiveBoard(Program& program, const kit::HallBoard& board);
    void receiveAir(Program& program, const kit::HallAir& air);
    static void showOverlays(kit::HallView& view, const kit::HallBoard& board);
    void putOnAir(Program& program);
    void takeOffAir();
    void askedUp(Program& program);
    void putUp(Program& program);
    void placeScreen(const kit::HallBoard& board);
    void closeForTheEvening();
    void programGone(kit::HallConnection* connection);
    void tellAir(Program& program, bool on);
    void followTotals(const QString& folder);
    Program* find(kit::HallConnection* connection);

    HallScreen m_screen;
    kit::LocalListener m_server;
    std::unique_ptr<QLockFile> m_lock;
    std::map<kit::HallConnection*, Program> m_programs;
    kit::HallConnection* m_onAir = nullptr;
    kit::ShowNames m_names;
    totals::TotalsFollower m_totals;
    QString m_followed; // the folder whose totals the title card shows
    bool m_hadPrograms = false;
    bool m_screenUp = false; // shown on the projector, a board or the title card, since then
    QTimer m_upWait;
    kit::HallConnection* m_askedUp = nullptr; // the program that asked for the screen up
};

} // namespace hall
