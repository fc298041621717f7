#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace kit {

// The channel's sockets are the system's own local stream sockets (AF_UNIX) on Qt's event loop,
// rather than Qt Network's QLocalSocket: Qt Network brings nine more libraries (Kerberos among
// them) into every program's start, which the channel does not need.

// A socket connected to whoever listens at `path`, non-blocking; -1 where nobody does (yet),
// with the system's reason in `why`.
int connectLocal(const QString& path, QString* why = nullptr);

// A socket at `path` that only this user may reach (the folder is the user's own runtime
// folder; the socket itself is made readable and writable by its owner alone), and the
// connections made to it, each a connected non-blocking socket.
class LocalListener : public QObject {
    Q_OBJECT

public:
    LocalListener();
    ~LocalListener() override;

    // Listens at `path`, in place of any socket left there; false, with the system's reason in
    // `why`, where it cannot.
    bool listen(const QString& path, QString* why);
    // Listens no more: whoever connects from now on finds nobody there.
    void close();

Q_SIGNALS:
    // A program connected: the socket is the receiver's to keep and close.
    void connected(int socket);

private:
    void acceptAll();

    int m_socket = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kit
