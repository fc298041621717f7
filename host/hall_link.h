#pragma once

#include "hall_channel/hall_connection.h"
#include "host/revival_budget.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

namespace kit {

// A program's way to the hall's screen of its desktop, all evening long. It reaches the hall
// that listens there, and where none does, starts one (`program`, quizkit-hall beside the kit's
// programs) and reaches it once it listens. Asked for while it is on its way, it waits; where
// the hall cannot be started or reached within a few seconds, it says why (failed).
//
// A hall that dies (killed, crashed) is reached again at once, and started again where none
// listens: every program of the kit does so, several may start one at the same moment, and the
// hall's lock lets one of them listen, which they all then reach. A hall that keeps dying is
// started again by this program at most `mostRevivals` times within `revivalSpan`; beyond that,
// or where it cannot be started again, the link gives up and says why (gaveUp), and starts no
// hall by itself until one is reached again. A hall that closes on purpose (Shift+F12 in any
// program: it says so with HallClosing) is not started again. Whenever it has no hall and is not on
// its way to one, it looks for one every `lookEvery` and joins any that listens, one that another
// program started: every program of the kit reaches the hall whenever there is one.
class HallLink : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds patience{3000};
    static constexpr int mostRevivals = 3;
    static constexpr std::chrono::seconds revivalSpan{60};
    static constexpr std::chrono::milliseconds lookEvery{1000};

    HallLink(QString program, QString socketPath);
    ~HallLink() override;

    // Reaches the hall, starting it where need be, unless it is reached or on its way: what the
    // host asks for (the window's start, F12), even after the link gave up or the hall closed.
    void reach();
    bool isReached() const { return m_connection && m_connection->isConnected(); }
    // Whether it is on its way to a hall: starting one, or waiting for it to listen.
    bool isOnItsWay() const { return m_since.isValid(); }
    // Sends a message to the hall reached; nothing where it is not.
    void send(const HallMessage& message);
    // Asks the hall reached to close for the evening (Shift+F12); it is not started again.
    void closeForTheEvening();

Q_SIGNALS:
    void reached();
    void failed(const QString& why); // in Russian, for the host
    void received(const kit::HallMessage& message);
    // The hall went. One that died is on its way back: reached or gaveUp follows.
    void lost();
    // A hall that died could not be had again: why, in Russian, for the host.
    void gaveUp(const QString& why);

private:
    void setOut(bool reviving);
    void tryOnce();
    void connectTo(int socket);
    void hear(const HallMessage& message);
    void hallGone();
    void notReached();
    bool startHall();
    void endWay(const QString& why);
    void lookForHall();

    QString m_program;
    QString m_socketPath;
    std::unique_ptr<HallConnection> m_connection;
    QTimer m_retry;
    QTimer m_look;         // while there is no hall: for one that another program started
    QElapsedTimer m_since; // the first try, while on the way
    QElapsedTimer m_clock; // the link's own time, that the revivals are counted by
    RevivalBudget m_revivals;
    bool m_started = false;  // this program started a hall on this way
    bool m_reviving = false; // this way leads to a hall in place of one that died
    bool m_revives = true;   // a hall that dies is started again: not one closed on purpose
};

// The hall's program beside this program's own executable; empty where there is none.
QString hallProgramBeside();

} // namespace kit
