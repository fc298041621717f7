#include "totals/durable_replace.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace totals {
namespace {

// The new file is written under this name beside the real one, only ever under the lock, and
// then renamed over it. A replace killed before the rename leaves it behind; the next replace
// (holding the lock, so no live replace can be writing it) removes it first.
const QString newFileSuffix = u".quizkit-new"_s;

// A new name only becomes durable once the directory holding it is synced too.
void syncDirectory(const QString& directory) {
    const int fd =
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes all of `content`; the error number of the first failing step, or 0.
int writeAll(int fd, const QByteArray& content) {
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        done += n;
    }
    return 0;
}

// The old file's permission bits, and its owner and group as far as this program may set them
// (only the superuser may give a file away; a member of the file's group may keep the group).
int keepModeAndOwner(int fd, const struct stat& old) {
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return errno;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid);
    return 0;
}

// Creates the new file exclusively with `mode` (less the umask); one left by a killed replace
// is removed first.
int createNewFile(const QByteArray& name, mode_t mode) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name.constData(), flags, mode);
    if (fd < 0 && errno == EEXIST && ::unlink(name.constData()) == 0)
        fd = ::open(name.constData(), flags, mode);
    return fd;
}

// Writes the new file `newName`, beside the real one, and syncs it; with `old`, it gets the old
// file's mode and owner, else the mode a new file gets. The error number, or 0; the new file is
// removed on an error.
int writeNewFile(const QByteArray& newName, const QByteArray& content, const struct stat* old) {
    const int fd = createNewFile(newName, old ? 0600 : 0666);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, content);
    if (!error && old)
        error = keepModeAndOwner(fd, *old);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error)
        ::unlink(newName.constData());
    return error;
}

QByteArray newNameFor(const QString& real) {
    return QFile::encodeName(real + newFileSuffix);
}

} // namespace

int replaceDurably(const QString& path, const QByteArray& content, const struct stat& old) {
    const QByteArray newName = newNameFor(path);
    int error = writeNewFile(newName, content, &old);
    if (error)
        return error;
    if (::rename(newName.constData(), QFile::encodeName(path).constData()) != 0) {
        error = errno;
        ::unlink(newName.constData());
        return error;
    }
    syncDirectory(QFileInfo(path).path());
    return 0;
}

// The new file is renamed to `path` only where nothing lies there (a file system that cannot
// refuse to replace in a rename gets a second link instead, which never replaces either).
int createDurably(const QString& path, const QByteArray& content) {
    const QByteArray newName = newNameFor(path);
    if (const int error = writeNewFile(newName, content, nullptr))
        return error;
    const QByteArray target = QFile::encodeName(path);
    int error = ::renameat2(AT_FDCWD, newName.constData(), AT_FDCWD, target.constData(),
                            RENAME_NOREPLACE) == 0
                    ? 0
                    : errno;
    if (error == EINVAL || error == ENOSYS)
        error = ::link(newName.constData(), target.constData()) == 0 ? 0 : errno;
    ::unlink(newName.constData()); // gone after a rename; the spare name after a link
    if (!error)
        syncDirectory(QFileInfo(path).path());
    return error;
}

} // namespace totals
