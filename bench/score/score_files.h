// The score files of the benchmark and what is done to them around the timed updates, with bare
// system calls so that none of it goes through the code measured: durable writes, the padding
// of the big file, dropping a file from the page cache, settling the filesystem, and reading
// the totals back. Every failure is a BenchError.
#pragma once

#include <QByteArray>
#include <QString>
#include <cmath>

namespace scorebench {

// A fresh temporary directory's template under `base` (or the default temporary directory).
QString temporaryBase(const QString& base);

// Opens `path` with `flags` and fsyncs it.
void fsyncPath(const QString& path, int flags);

// Writes all of `data` to `fd`; `path` names the file in the error.
void writeAll(int fd, const QByteArray& data, const QString& path);

// Writes a new file durably: its data and the directory entry.
void createFile(const QString& path, const QByteArray& contents);

// Appends `padding` to the file and waits until it is on disk, so that the big file is at rest
// when the timed update starts and no writeback of the padding is left for the update to meet.
void appendDurably(const QString& path, const QByteArray& padding);

// Drops the file's pages from the page cache (it is already on disk), so that the next update
// meets the file as one that has not been touched for a while.
void evictFromCache(const QString& path);

// Commits whatever the filesystem still has pending (the journal, the freeing and discarding of
// a replaced file), so that each timed step starts on a quiet filesystem and none pays for the
// step before it. The scoreboard lets go of a replaced file in a thread of its own after the
// click; the short pause gives that the time a host's next click would give it.
void settle(const QString& dir);

// About `bytes` bytes of 64-byte text lines that follow the two number lines.
QByteArray makePadding(qint64 bytes);

// The two numbers at the top of a score file.
struct Totals {
    double first = std::nan("");
    double second = std::nan("");
    QString text;
    qint64 size = 0;
};

Totals readTotals(const QString& path);

} // namespace scorebench
