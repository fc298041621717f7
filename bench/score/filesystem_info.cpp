/*
 * Finds the mount that holds a path by scanning /proc/self/mountinfo, reads the load averages, and
 * prints both as the opening lines of a run. filesystemOf canonicalises the path and keeps the
 * longest mount point that is the path itself or one of its parents. describe and isMemoryBacked
 * work on that result. printWhere combines it with loadAverage and the processor count.
 */
#include "filesystem_info.h"

#include "bench_support.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace scorebench {

namespace {

// mountinfo writes some characters in paths as a backslash and three octal digits, so "\040"
// becomes a space. A backslash whose next three characters do not parse as octal is kept as it
// stands.
QString unescapeMountField(const QString& field) {
    QString result;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                result += QChar(code);
                i += 3;
                continue;
            }
        }
        result += field[i];
    }
    return result;
}

} // namespace

Filesystem filesystemOf(const QString& path) {
    Filesystem best;
    // A path that does not exist canonicalises to an empty string; the default Filesystem, with
    // type "unknown", is then returned.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QFile mountinfo(u"/proc/self/mountinfo"_s);
    if (canonical.isEmpty() || !mountinfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return best;
    // A file of /proc has no size, so it is read to its end rather than up to atEnd().
    const QList<QByteArray> lines = mountinfo.readAll().split('\n');
    qsizetype bestLength = -1;
    for (const QByteArray& line : lines) {
        const QStringList fields =
            QString::fromUtf8(line).trimmed().split(u' ', Qt::SkipEmptyParts);
        // The optional fields before the lone "-" vary in number, so the type and source are taken
        // relative to that separator; field 4 is always the mount point.
        const qsizetype separator = fields.indexOf(u"-"_s);
        if (fields.size() < 5 || separator < 0 || separator + 2 >= fields.size())
            continue;
        const QString mountPoint = unescapeMountField(fields[4]);
        // "/" needs its own case because "/" plus '/' is "//", which no canonical path starts
        // with.
        const bool contains = mountPoint == u"/"_s || canonical == mountPoint ||
                              canonical.startsWith(mountPoint + u'/');
        // Using >= lets a later line with the same mount point win, so a mount stacked on the same
        // point replaces the one listed earlier.
        if (contains && mountPoint.size() >= bestLength) {
            bestLength = mountPoint.size();
            best = {fields[separator + 1], unescapeMountField(fields[separator + 2]), mountPoint};
        }
    }
    return best;
}

QString loadAverage() {
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return u"unknown"_s;
    const QList<QByteArray> fields = file.readAll().split(' ');
    // Only the first three fields, the 1, 5 and 15 minute averages, are kept.
    return fields.size() >= 3 ? QString::fromLatin1(fields[0] + ' ' + fields[1] + ' ' + fields[2])
                              : u"unknown"_s;
}

QString describe(const Filesystem& filesystem) {
    return u"%1 (%2 on %3)"_s.arg(filesystem.type, filesystem.source, filesystem.mountPoint);
}

bool isMemoryBacked(const Filesystem& filesystem) {
    return filesystem.type == u"tmpfs"_s || filesystem.type == u"ramfs"_s;
}

void printWhere(const Filesystem& filesystem, const QString& directory) {
    print(u"filesystem: %1, directory %2"_s.arg(describe(filesystem), directory));
    print(u"load average before the run: %1 (%2 processors)"_s.arg(loadAverage())
              .arg(QThread::idealThreadCount()));
}

} // namespace scorebench
