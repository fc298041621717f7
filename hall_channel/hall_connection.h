#pragma once

#include "hall_channel/hall_message.h"

#include <QObject>
#include <QPointer>

class QLocalSocket;

namespace kit {

// Where the hall's screen of this desktop listens: a local socket in the user's runtime folder
// ($XDG_RUNTIME_DIR, the user's alone), one for each display, so that two desktops of one user
// (or two tests side by side) each have their own hall.
QString hallSocketPath();

// One end of the channel between a program and the hall: messages out, one line each, and the
// messages in. A line that is not a message is dropped, with a line on standard error; a line
// longer than any message is dropped whole, however it arrives.
class HallConnection : public QObject {
    Q_OBJECT

public:
    // Over `socket`, which it takes: connected or connecting.
    explicit HallConnection(QLocalSocket* socket, QObject* parent = nullptr);
    ~HallConnection() override;

    // Queues a message; false where the connection is gone.
    bool send(const HallMessage& message);
    bool isConnected() const;

    // Gone from the other end, for good: nothing sent arrives.
    void close();

Q_SIGNALS:
    void received(const kit::HallMessage& message);
    void disconnected();

private:
    void readLines();
    void handleLine(QByteArrayView line);
    void skipLongLine();

    QPointer<QLocalSocket> m_socket;
    bool m_skippingLongLine = false; // until the end of a line too long to keep
};

} // namespace kit
