/*
 * Prepares the score files around the timed updates using plain open, write, fsync, posix_fadvise
 * and syncfs calls, with paths converted through QFile::encodeName. createFile and appendDurably
 * put the data on disk before anything is timed. evictFromCache and settle bring the file and the
 * filesystem to a known state. readTotals reads back only the two number lines. temporaryBase
 * supplies the directory template under which all of this happens.
 */
#include "score_files.h"

#include "bench_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace scorebench {

// Returns only a template: QTemporaryDir replaces XXXXXX with random characters. mkpath runs
// first, so a DIR that does not exist yet is created.
QString temporaryBase(const QString& base) {
    const QString dir = base.isEmpty() ? QDir::tempPath() : base;
    if (!QDir().mkpath(dir))
        throw BenchError(u"cannot create the directory %1"_s.arg(dir));
    return QDir(dir).absoluteFilePath(u"score-bench-XXXXXX"_s);
}

// With O_RDONLY | O_DIRECTORY this opens a directory, whose fsync makes its entries, such as a new
// or renamed name, durable.
void fsyncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throw BenchError(
            u"cannot open %1: %2"_s.arg(path, QString::fromLocal8Bit(strerror(errno))));
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot fsync %1"_s.arg(path));
}

void writeAll(int fd, const QByteArray& data, const QString& path) {
    const char* next = data.constData();
    qsizetype left = data.size();
    // write may store fewer bytes than asked, so the loop advances by what was written. EINTR is
    // retried, while 0 or any other error throws because no progress is possible.
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw BenchError(u"cannot write %1"_s.arg(path));
        next += written;
        left -= written;
    }
}

void createFile(const QString& path, const QByteArray& contents) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw BenchError(u"cannot create %1"_s.arg(path));
    writeAll(fd, contents, path);
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot fsync %1"_s.arg(path));
    // The file's fsync covers only its data; the new name is durable once the parent directory is
    // fsynced as well.
    fsyncPath(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void appendDurably(const QString& path, const QByteArray& padding) {
    // O_APPEND without O_TRUNC keeps the two number lines at the top, with the padding after them.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        throw BenchError(u"cannot open %1 to pad it"_s.arg(path));
    writeAll(fd, padding, path);
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot fsync %1"_s.arg(path));
}

void evictFromCache(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw BenchError(u"cannot open %1"_s.arg(path));
    // Offset 0 with length 0 covers the whole file. posix_fadvise returns an error number instead
    // of -1, hence the test against 0. DONTNEED drops clean pages, and callers fsync the file
    // before this.
    const int result = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot drop %1 from the page cache"_s.arg(path));
}

void settle(const QString& dir) {
    // The pause comes before syncfs, so whatever the previous step left running can queue its work
    // and be flushed with the rest.
    QThread::msleep(50);
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw BenchError(u"cannot open %1"_s.arg(dir));
    // syncfs flushes the whole filesystem that holds `dir`, not only the files inside it.
    const int result = ::syncfs(fd);
    ::close(fd);
    if (result != 0)
        throw BenchError(u"cannot syncfs %1"_s.arg(dir));
}

QByteArray makePadding(qint64 bytes) {
    constexpr qint64 lineLength = 64;
    // 100 MiB is 104857600 bytes, giving 1638400 lines. Any remainder below 64 bytes is dropped,
    // and a request under 64 bytes still gives one line.
    const qint64 lines = std::max<qint64>(bytes / lineLength, 1);
    QByteArray padding;
    padding.reserve(lines * lineLength);
    for (qint64 number = 0; number < lines; ++number) {
        const QByteArray line = "further line " +
                                QByteArray::number(number).rightJustified(10, '0') +
                                " of the running score file ";
        // leftJustified with truncation yields exactly 63 characters, cut or filled with dots.
        // With the newline every line is 64 bytes, so the padding is exactly lines × 64.
        padding.append(line.leftJustified(lineLength - 1, '.', true) + '\n');
    }
    return padding;
}

Totals readTotals(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BenchError(u"cannot read %1"_s.arg(path));
    Totals totals;
    // The size is taken from the file as it stands, which for the big file still includes the
    // padding.
    totals.size = file.size();
    // Reading just two lines, each at most 4095 bytes, keeps this cheap on a 100 MiB file. A line
    // that does not parse leaves NaN, which equals nothing, so the totals check fails.
    const QString first = QString::fromUtf8(file.readLine(4096)).trimmed();
    const QString second = QString::fromUtf8(file.readLine(4096)).trimmed();
    bool ok1 = false;
    bool ok2 = false;
    const double value1 = first.toDouble(&ok1);
    const double value2 = second.toDouble(&ok2);
    if (ok1)
        totals.first = value1;
    if (ok2)
        totals.second = value2;
    totals.text = first + u" / "_s + second;
    return totals;
}

} // namespace scorebench
