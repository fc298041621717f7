// `bench_score_update size`: one click on a two-line "a.txt" against one on an "a.txt" padded
// with further lines, each against the bare system calls of a durable replace.
#pragma once

#include <QStringList>

namespace scorebench {

// Runs the mode on its arguments (args[2] on); the exit status.
int sizeMode(const QStringList& args);

} // namespace scorebench
