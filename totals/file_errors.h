#pragma once

#include "messages/message_words.h"

#include <QString>

namespace totals {

// The words of a message about a file, shared with the boards.
using kit::kindOf;
using kit::quotedPath;
using kit::reasonOf;

// Ends a click on the score file with a message: what is wrong, then on a line of its own
// what to do.
[[noreturn]] void refuse(const QString& what, const QString& todo);

// What to do about that error, for a message that already says what failed.
QString fixFor(int error);

} // namespace totals
