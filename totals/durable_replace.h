#pragma once

#include <QByteArray>
#include <QString>
#include <sys/stat.h>

namespace totals {

// Puts a new file of exactly `content` in place of the file at `path` (no link: the file
// itself), atomically and durably: at every instant `path` names either the old file or the
// whole new one, and once this has succeeded the new one outlasts a power cut. The new file has
// the permission bits of `old`, the status of the file it replaces, and its owner and group as
// far as this program may set them.
//
// The new file is written beside the old one under a fixed name, so the caller must hold a lock
// that keeps every other replace of this file out meanwhile. Gives 0, or the error number of the
// first step that failed; the old file is then untouched and the new one removed.
int replaceDurably(const QString& path, const QByteArray& content, const struct stat& old);

// Puts a new file of exactly `content` at `path`, where nothing lies, durably, with the
// permissions that a new file gets (0666 less the umask). Never replaces anything: whatever has
// come to lie at `path` meanwhile stays as it is, and the result is EEXIST. Under the same lock
// as replaceDurably; gives 0 or the error number of the first step that failed.
int createDurably(const QString& path, const QByteArray& content);

} // namespace totals
