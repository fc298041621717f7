#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kit {

// The words that the messages of every program share.

// A path as a message shows it: «/home/host/a.txt».
QString quotedPath(const QString& path);

// Text that the host gave (typed into a box, or a cell of a file) as a message quotes it:
// «text», cut after 40 characters with "…" where it is longer (a pasted page would make an
// unreadable message), and never in the middle of a character.
QString quotedText(QStringView text);

// What a file-system object that is not a regular file is, in the words of a message: "папка",
// "именованный канал", "сокет", "устройство", "ссылка"; `mode` is its st_mode.
QString kindOf(unsigned mode);

// What the system's error number means, in Russian words of our own: "нет прав доступа",
// "на диске нет места", … The system's own text, which may be English, is never shown.
QString reasonOf(int error);

// The most of a list of faults that a message names one by one: a host fixes them in one go,
// and a message longer than this is not read.
constexpr int mostNamedFaults = 10;

// The first mostNamedFaults of `items`, and where there are more, «и ещё N» as one item after
// them.
QStringList namedFaults(const QStringList& items);

} // namespace kit
