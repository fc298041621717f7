#include "scoreboard/durable_replace.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace scoreboard {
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

// Creates the new file exclusively; one left by a killed replace is removed first.
int createNewFile(const QByteArray& name) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name.constData(), flags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(name.constData()) == 0)
        fd = ::open(name.constData(), flags, 0600);
    return fd;
}

// Writes the new file and renames it over the real one; the error number, or 0.
int writeAndRename(const QString& real, const QByteArray& content, const struct stat& old) {
    const QByteArray newName = QFile::encodeName(real + newFileSuffix);
    const int fd = createNewFile(newName);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, content);
    if (!error)
        error = keepModeAndOwner(fd, old);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(newName.constData(), QFile::encodeName(real).constData()) != 0)
        error = errno;
    if (error)
        ::unlink(newName.constData());
    return error;
}

} // namespace

int replaceDurably(const QString& path, const QByteArray& content, const struct stat& old) {
    const int error = writeAndRename(path, content, old);
    if (!error)
        syncDirectory(QFileInfo(path).path());
    return error;
}

} // namespace scoreboard
