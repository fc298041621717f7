#include "hall_channel/local_socket.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace kit {
namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The address of `path`; false where the path is longer than an address holds.
bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

int newSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

} // namespace

int connectLocal(const QString& path, QString* why) {
    sockaddr_un address;
    if (!addressOf(path, address)) {
        if (why)
            *why = QStringLiteral("the socket's path is too long");
        return -1;
    }
    const int socket = newSocket();
    if (socket < 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (why)
            *why = systemError();
        if (socket >= 0)
            ::close(socket);
        return -1;
    }
    return socket;
}

LocalListener::LocalListener() = default;

LocalListener::~LocalListener() {
    close();
}

// Also from within a connection it told of: the notifier goes once that is done with.
void LocalListener::close() {
    if (m_notifier) {
        m_notifier->setEnabled(false);
        std::exchange(m_notifier, nullptr)->deleteLater();
    }
    if (m_socket >= 0)
        ::close(std::exchange(m_socket, -1));
}

bool LocalListener::listen(const QString& path, QString* why) {
    sockaddr_un address;
    if (!addressOf(path, address)) {
        *why = QStringLiteral("the socket's path is too long");
        return false;
    }
    m_socket = newSocket();
    ::unlink(address.sun_path); // a socket left by a listener that died
    if (m_socket < 0 ||
        ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(m_socket, 16) != 0) {
        *why = systemError();
        return false;
    }
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalListener::acceptAll);
    return true;
}

void LocalListener::acceptAll() {
    for (;;) {
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0)
            return; // none waiting (EAGAIN), or one that went before it was taken
        Q_EMIT connected(connection);
    }
}

} // namespace kit
