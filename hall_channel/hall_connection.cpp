#include "hall_channel/hall_connection.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>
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

constexpr qsizetype readPiece = 64 * 1024;

} // namespace

QString hallSocketPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u"/quizkit-hall-"_s +
           displayName();
}

HallConnection::HallConnection(int socket, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_reading(new QSocketNotifier(socket, QSocketNotifier::Read, this))
    , m_writing(new QSocketNotifier(socket, QSocketNotifier::Write, this)) {
    m_writing->setEnabled(false);
    connect(m_reading, &QSocketNotifier::activated, this, &HallConnection::readAll);
    connect(m_writing, &QSocketNotifier::activated, this, &HallConnection::writeQueued);
}

HallConnection::~HallConnection() {
    close();
}

void HallConnection::close() {
    if (m_socket < 0)
        return;
    m_reading->setEnabled(false);
    m_writing->setEnabled(false);
    ::close(std::exchange(m_socket, -1));
}

// The other end went: closed here too, and said once.
void HallConnection::lose() {
    if (m_socket < 0)
        return;
    close();
    Q_EMIT disconnected();
}

bool HallConnection::send(const HallMessage& message) {
    if (m_socket < 0)
        return false;
    m_out += encodeHallMessage(message) + '\n';
    writeQueued();
    return m_socket >= 0;
}

// As much of what is queued as the socket takes now; the rest when it can take more. Never a
// SIGPIPE: a program whose hall went on running.
void HallConnection::writeQueued() {
    while (m_socket >= 0 && !m_out.isEmpty()) {
        const ssize_t sent =
            ::send(m_socket, m_out.constData(), size_t(m_out.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (sent < 0) {
            lose();
            return;
        }
        m_out.remove(0, sent);
    }
    if (m_socket >= 0)
        m_writing->setEnabled(!m_out.isEmpty());
}

void HallConnection::readAll() {
    char piece[readPiece];
    for (;;) {
        const ssize_t got = ::recv(m_socket, piece, sizeof piece, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (got <= 0) { // the other end closed, or the connection broke
            handleLines();
            lose();
            return;
        }
        m_in.append(piece, got);
        handleLines();
        if (m_socket < 0)
            return; // closed by what a message set off
    }
}

// Each whole line read; a line that grows longer than any message is dropped up to its end.
void HallConnection::handleLines() {
    qsizetype start = 0;
    for (qsizetype end; (end = m_in.indexOf('\n', start)) >= 0; start = end + 1) {
        if (std::exchange(m_skippingLongLine, false))
            continue; // the end of a line too long
        if (end - start > longestHallLine)
            std::fputs("quizkit-hall: dropped a message: the line is too long\n", stderr);
        else
            handleLine(QByteArrayView(m_in).sliced(start, end - start));
    }
    m_in.remove(0, start);
    if (m_in.size() > longestHallLine) {
        skipLongLine();
        m_in.clear();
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
