#include "totals/file_lock.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace totals {
namespace {

constexpr std::chrono::milliseconds lockRetryInterval{25};

// Lets the window paint while the lock is waited for, without taking user input (such as a
// second click) meanwhile.
void pauseWithoutFreezing(std::chrono::milliseconds interval) {
    QEventLoop loop;
    QTimer::singleShot(interval, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// To take over a dead program's lock, QLockFile first takes a lock of its own on the removal,
// "<lock>.rmlock", for the moment it needs. A program killed right then leaves that file, empty,
// and QLockFile would not take it over for half a minute: meanwhile no lock could be taken. One
// this old is certainly such a leftover: it is removed, and the dead lock can go.
void removeLeftoverRemovalLock(const QString& lockPath, std::chrono::milliseconds staleAfter) {
    const QByteArray removalLock = QFile::encodeName(lockPath + u".rmlock"_s);
    struct stat status {};
    if (::lstat(removalLock.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    const auto age = std::chrono::system_clock::now() -
                     std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
    if (age > staleAfter + std::chrono::seconds(1)) // whole seconds of the time above
        ::unlink(removalLock.constData());
}

} // namespace

LockAttempt takeLock(const QString& lockPath, LockTiming timing) {
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A lock whose owner died is taken over at once; one with no owner written into it (its
    // program was killed while taking it) once it is this old. A live owner keeps its lock
    // file locked as well, so its lock is never removed, however old.
    lock->setStaleLockTime(int(timing.staleAfter.count()));
    const QDeadlineTimer deadline(timing.giveUpAfter);
    const QByteArray path = QFile::encodeName(lockPath);
    for (;;) {
        // Something else at the lock's path would never be released, and reading a pipe there
        // would block: it ends the attempt at once.
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode))
            return {.failure = LockFailure::NotALockFile, .foundMode = status.st_mode};
        if (lock->tryLock(0))
            return {.lock = std::move(lock)};
        removeLeftoverRemovalLock(lockPath, timing.staleAfter);
        if (lock->error() == QLockFile::PermissionError)
            return {.failure = LockFailure::NoPermission};
        if (lock->error() != QLockFile::LockFailedError)
            return {.failure = LockFailure::CannotCreate};
        if (deadline.hasExpired())
            return {.failure = LockFailure::HeldElsewhere};
        pauseWithoutFreezing(lockRetryInterval);
    }
}

} // namespace totals
