#pragma once

// What the tests of the programs' way to the hall's screen of the desktop share: a window whose
// F12 reaches a given hall's program, the hall's process as its lock file names it, and a
// runtime folder of the test's own, so that each test has a hall of its own.

#include "audience_show.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <optional>

namespace hall_test {

constexpr int hallComesUp = 10000; // ms: a process started on a busy machine

// A program's window whose F12 reaches the hall's screen of `hall`, under the name `name`.
inline std::unique_ptr<Show> showOnAir(const QString& name, const QString& hall) {
    auto show = std::make_unique<Show>(name);
    show->audience().setHallProgram(hall);
    show->audience().setProgram(name);
    return show;
}

// The process id of the hall listening at `path`, as its lock file holds it; 0 for none.
inline qint64 hallProcess(const QString& path) {
    QFile lock(path + QStringLiteral(".lock"));
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    return lock.readLine().trimmed().toLongLong();
}

inline bool processRuns(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// The runtime folder ($XDG_RUNTIME_DIR) of one test, the user's alone, with a settings folder
// ($XDG_CONFIG_HOME) inside; the hall of that folder is killed as the test ends, where it still
// runs (never this test's own process, whose in-process hall may hold the lock).
class RuntimeFolder {
public:
    bool make() {
        m_folder.emplace();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder->filePath(QStringLiteral("config"))));
        return QFile::setPermissions(m_folder->path(),
                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
               QDir(m_folder->path()).mkpath(QStringLiteral("config/quizkit"));
    }
    void remove() {
        const qint64 pid = hallProcess(kit::hallSocketPath());
        if (processRuns(pid) && pid != QCoreApplication::applicationPid())
            ::kill(pid_t(pid), SIGKILL);
        m_folder.reset();
    }
    QString path() const { return m_folder->path(); }
    QString filePath(const QString& name) const { return m_folder->filePath(name); }

private:
    std::optional<QTemporaryDir> m_folder;
};

} // namespace hall_test
