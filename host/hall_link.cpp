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

// The hall's deaths that make the link give up, in words: «раза» fits two to four of them.
constexpr int deathsToGiveUp = HallLink::mostRevivals + 1;
static_assert(deathsToGiveUp >= 2 && deathsToGiveUp <= 4);

} // namespace

QString hallProgramBeside() {
    const QFileInfo program(QCoreApplication::applicationDirPath() + u"/quizkit-hall"_s);
    return program.isFile() && program.isExecutable() ? program.filePath() : QString();
}

HallLink::HallLink(QString program, QString socketPath)
    : m_program(std::move(program))
    , m_socketPath(std::move(socketPath))
    , m_revivals(mostRevivals, revivalSpan) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryEvery);
    connect(&m_retry, &QTimer::timeout, this, &HallLink::tryOnce);
    m_look.setInterval(lookEvery);
    connect(&m_look, &QTimer::timeout, this, [this] {
        if (isReached() || isOnItsWay())
            m_look.stop();
        else if (const int socket = connectLocal(m_socketPath); socket >= 0)
            connectTo(socket);
    });
    m_clock.start();
}

HallLink::~HallLink() = default;

void HallLink::reach() {
    if (!isReached() && !isOnItsWay())
        setOut(false);
}

void HallLink::send(const HallMessage& message) {
    if (isReached())
        m_connection->send(message);
}

void HallLink::closeForTheEvening() {
    m_revives = false;
    send(HallClose{});
}

void HallLink::setOut(bool reviving) {
    m_look.stop();
    m_since.start();
    m_started = false;
    m_reviving = reviving;
    if (reviving)
        m_retry.start(); // a moment later: a hall killed may hold its socket open as it ends
    else
        tryOnce();
}

void HallLink::tryOnce() {
    const int socket = connectLocal(m_socketPath);
    if (socket < 0)
        notReached();
    else
        connectTo(socket);
}

void HallLink::connectTo(int socket) {
    m_since.invalidate();
    m_look.stop();
    m_revives = true;
    m_connection = std::make_unique<HallConnection>(socket);
    connect(m_connection.get(), &HallConnection::received, this, &HallLink::hear);
    // Once the connection has done with the read or write that lost it.
    connect(
        m_connection.get(), &HallConnection::disconnected, this,
        [this, gone = m_connection.get()] {
            if (m_connection.get() == gone)
                hallGone();
        },
        Qt::QueuedConnection);
    Q_EMIT reached();
}

void HallLink::hear(const HallMessage& message) {
    if (std::holds_alternative<HallClosing>(message))
        m_revives = false;
    Q_EMIT received(message);
}

// A hall that died is reached again, and started again where none listens (see startHall).
void HallLink::hallGone() {
    m_connection.reset();
    Q_EMIT lost();
    if (m_revives)
        setOut(true);
    else
        lookForHall();
}

// Nobody listens yet: the hall is started once, and looked for again until patience runs out.
void HallLink::notReached() {
    if (!isOnItsWay() || isReached())
        return;
    if (!m_started && !startHall())
        return;
    if (m_since.elapsed() >= patience.count()) {
        endWay(u"экран для зрителей (%1) не ответил за %2 с"_s.arg(
            quotedPath(m_program), QString::number(patience.count() / 1000)));
        return;
    }
    m_retry.start();
}

// A hall started in place of one that died counts: one that keeps dying is left be.
bool HallLink::startHall() {
    m_started = true;
    if (m_reviving && !m_revivals.spend(std::chrono::milliseconds(m_clock.elapsed()))) {
        endWay(u"экран для зрителей (%1) перестаёт работать сразу после запуска: %2 раза за "
               u"минуту"_s.arg(quotedPath(m_program), QString::number(deathsToGiveUp)));
        return false;
    }
    if (m_program.isEmpty() || !QProcess::startDetached(m_program, {m_socketPath})) {
        endWay(m_program.isEmpty()
                   ? u"программы экрана для зрителей quizkit-hall нет рядом с этой"_s
                   : u"программу %1 не удалось запустить"_s.arg(quotedPath(m_program)));
        return false;
    }
    return true;
}

// The way ends without a hall: a revival gives up, a reach the host asked for fails.
void HallLink::endWay(const QString& why) {
    m_since.invalidate();
    if (std::exchange(m_reviving, false)) {
        m_revives = false;
        Q_EMIT gaveUp(why);
    } else {
        Q_EMIT failed(why);
    }
    lookForHall();
}

void HallLink::lookForHall() {
    if (!isReached() && !isOnItsWay())
        m_look.start();
}

} // namespace kit
