#pragma once

#include "hall_channel/hall_connection.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

namespace kit {

// A program's way to the hall's screen of its desktop: it reaches the hall that listens there,
// and where none does, starts one (`program`, quizkit-hall beside the kit's programs) and
// reaches it once it listens. Asked for while it is on its way, it waits; where the hall
// cannot be started or reached within a few seconds, it says why (failed).
class HallLink : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds patience{3000};

    HallLink(QString program, QString socketPath);
    ~HallLink() override;

    // Reaches the hall, unless it is reached or on its way.
    void reach();
    bool isReached() const { return m_connection && m_connection->isConnected(); }
    // Sends a message to the hall reached; nothing where it is not.
    void send(const HallMessage& message);

Q_SIGNALS:
    void reached();
    void failed(const QString& why); // in Russian, for the host
    void received(const kit::HallMessage& message);
    void lost();

private:
    void tryOnce();
    void notReached();
    bool startHall();

    QString m_program;
    QString m_socketPath;
    std::unique_ptr<HallConnection> m_connection;
    QTimer m_retry;
    QElapsedTimer m_since;  // the first try, while on the way
    bool m_started = false; // this program started a hall on this way
};

// The hall's program beside this program's own executable; empty where there is none.
QString hallProgramBeside();

} // namespace kit
