// Where a run measured: the filesystem that holds its directory and the load of the machine,
// since both decide the figures.
#pragma once

#include <QString>

namespace scorebench {

// The filesystem that holds a path, from /proc/self/mountinfo: the longest mount point that
// contains it (the last one listed when several are mounted on the same point).
struct Filesystem {
    QString type = QStringLiteral("unknown");
    QString source;
    QString mountPoint;
};

Filesystem filesystemOf(const QString& path);

// The load averages of /proc/loadavg: other work on the machine shows in the figures.
QString loadAverage();

// "TYPE (SOURCE on MOUNT POINT)".
QString describe(const Filesystem& filesystem);

bool isMemoryBacked(const Filesystem& filesystem);

// The first lines of every run: the filesystem of `directory`, and the load before the run.
void printWhere(const Filesystem& filesystem, const QString& directory);

} // namespace scorebench
