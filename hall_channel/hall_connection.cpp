#include "hall_channel/hall_connection.h"

#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cstdio>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// The display the programs show on, as a name for a file: ":1" as "x1", "wayland-0" as
// "wayland-0"; "offscreen" and the like where there is no such display.
QString displayName() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (QGuiApplication::platformName() == u"xcb"_s || display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = QGuiApplication::platformName();
    QString name;
    for (const QChar character : display)
        name += character.isLetterOrNumber() || character == u'-' ? character : u'x';
    return name;
}

} // namespace

QString hallSocketPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u"/quizkit-hall-"_s +
           displayName();
}

HallConnection::HallConnection(QLocalSocket* socket, QObject* parent)
    : QObject(parent)
    , m_socket(socket) {
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this, &HallConnection::readLines);
    connect(socket, &QLocalSocket::disconnected, this, &HallConnection::disconnected);
    connect(socket, &QLocalSocket::errorOccurred, this, [this] {
        if (m_socket->state() == QLocalSocket::UnconnectedState)
            Q_EMIT disconnected();
    });
}

HallConnection::~HallConnection() = default;

bool HallConnection::isConnected() const {
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

bool HallConnection::send(const HallMessage& message) {
    if (!isConnected())
        return false;
    m_socket->write(encodeHallMessage(message) + '\n');
    return true;
}

void HallConnection::close() {
    if (m_socket)
        m_socket->abort();
}

void HallConnection::readLines() {
    while (m_socket && m_socket->bytesAvailable() > 0) {
        if (!m_socket->canReadLine() && m_socket->bytesAvailable() <= longestHallLine)
            return; // the rest of the line is still on its way
        const QByteArray line = m_socket->readLine(longestHallLine + 2);
        if (!line.endsWith('\n')) {
            skipLongLine(); // longer than any message: dropped up to its end
            continue;
        }
        if (std::exchange(m_skippingLongLine, false))
            continue; // the end of a line too long
        handleLine(QByteArrayView(line).chopped(1));
    }
}

void HallConnection::skipLongLine() {
    if (!m_skippingLongLine)
        std::fputs("quizkit-hall: dropped a message: the line is too long\n", stderr);
    m_skippingLongLine = true;
}

void HallConnection::handleLine(QByteArrayView line) {
    QString why;
    if (const std::optional<HallMessage> message = decodeHallMessage(line, &why))
        Q_EMIT received(*message);
    else
        std::fprintf(stderr, "quizkit-hall: dropped a message: %s\n", qPrintable(why));
}

} // namespace kit
