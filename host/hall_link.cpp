#include "host/hall_link.h"

#include "hall_channel/local_socket.h"
#include "messages/message_words.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// How often a hall that was started is looked for while it comes up.
constexpr std::chrono::milliseconds retryEvery{20};

} // namespace

QString hallProgramBeside() {
    const QFileInfo program(QCoreApplication::applicationDirPath() + u"/quizkit-hall"_s);
    return program.isFile() && program.isExecutable() ? program.filePath() : QString();
}

HallLink::HallLink(QString program, QString socketPath)
    : m_program(std::move(program))
    , m_socketPath(std::move(socketPath)) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryEvery);
    connect(&m_retry, &QTimer::timeout, this, &HallLink::tryOnce);
}

HallLink::~HallLink() = default;

void HallLink::reach() {
    if (isReached() || m_since.isValid())
        return;
    m_since.start();
    m_started = false;
    tryOnce();
}

void HallLink::send(const HallMessage& message) {
    if (isReached())
        m_connection->send(message);
}

void HallLink::tryOnce() {
    const int socket = connectLocal(m_socketPath);
    if (socket < 0) {
        notReached();
        return;
    }
    m_since.invalidate();
    m_connection = std::make_unique<HallConnection>(socket);
    connect(m_connection.get(), &HallConnection::received, this, &HallLink::received);
    connect(m_connection.get(), &HallConnection::disconnected, this, [this] {
        m_connection.release()->deleteLater();
        Q_EMIT lost();
    });
    Q_EMIT reached();
}

// Nobody listens yet: the hall is started once, and looked for again until patience runs out.
void HallLink::notReached() {
    if (!m_since.isValid() || isReached())
        return;
    if (!m_started && !startHall())
        return;
    if (m_since.elapsed() >= patience.count()) {
        m_since.invalidate();
        m_connection.reset();
        Q_EMIT failed(u"экран для зрителей (%1) не ответил за %2 с"_s.arg(
            quotedPath(m_program), QString::number(patience.count() / 1000)));
        return;
    }
    m_retry.start();
}

bool HallLink::startHall() {
    m_started = true;
    if (m_program.isEmpty() || !QProcess::startDetached(m_program, {m_socketPath})) {
        m_since.invalidate();
        m_connection.reset();
        Q_EMIT failed(m_program.isEmpty()
                          ? u"программы экрана для зрителей quizkit-hall нет рядом с этой"_s
                          : u"программу %1 не удалось запустить"_s.arg(quotedPath(m_program)));
        return false;
    }
    return true;
}

} // namespace kit
