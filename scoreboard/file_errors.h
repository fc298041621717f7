#pragma once

#include <QString>

namespace scoreboard {

// Ends a click on the score file with a message: what is wrong, then on a line of its own
// what to do.
[[noreturn]] void refuse(const QString& what, const QString& todo);

// A path as a message shows it: «/home/host/a.txt».
QString quotedPath(const QString& path);

// What the system's error number means, in Russian words of our own: "нет прав", "диск
// заполнен", … The system's own text, which may be English, is never shown.
QString reasonOf(int error);

// What to do about that error, for a message that already says what failed.
QString fixFor(int error);

// The kind of a file-system object that is not a regular file: "папка", "именованный канал", …
QString kindOf(unsigned mode);

} // namespace scoreboard
