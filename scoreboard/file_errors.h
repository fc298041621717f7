#pragma once

#include "common/file_words.h"

#include <QString>

namespace scoreboard {

// The words of a message about a file, shared with the boards.
using kit::kindOf;
using kit::quotedPath;

// Ends a click on the score file with a message: what is wrong, then on a line of its own
// what to do.
[[noreturn]] void refuse(const QString& what, const QString& todo);

// What the system's error number means, in Russian words of our own: "нет прав", "диск
// заполнен", … The system's own text, which may be English, is never shown.
QString reasonOf(int error);

// What to do about that error, for a message that already says what failed.
QString fixFor(int error);

} // namespace scoreboard
