#pragma once

#include "hall_channel/hall_message.h"

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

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
    // Over `socket`, a connected non-blocking local socket (see local_socket.h), which it takes
    // and closes.
    explicit HallConnection(int socket, QObject* parent = nullptr);
    ~HallConnection() override;

    // Sends a message, or queues what the socket cannot take yet; false where the connection
    // is gone.
    bool send(const HallMessage& message);
    bool isConnected() const { return m_socket >= 0; }

    // Closes this end: nothing more is sent or received.
    void close();

Q_SIGNALS:
    void received(const kit::HallMessage& message);
    void disconnected();

private:
    void readAll();
    void writeQueued();
    void handleLines();
    void handleLine(QByteArrayView line);
    void skipLongLine();
    void lose();

    int m_socket;
    QSocketNotifier* m_reading;
    QSocketNotifier* m_writing;
    QByteArray m_in;                 // read, not yet a whole line
    QByteArray m_out;                // to send, not yet taken by the socket
    bool m_skippingLongLine = false; // until the end of a line too long to keep
};

} // namespace kit
