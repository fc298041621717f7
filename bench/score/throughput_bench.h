// `bench_score_update throughput`: worker processes of this program making locked updates of one
// "a.txt" at once; and `bench_score_update worker`, one of them.
#pragma once

#include <QStringList>

namespace scorebench {

// Runs the mode on its arguments (args[2] on); the exit status.
int throughputMode(const QStringList& args);

// One worker: says "ready", waits for a line on stdin, does its updates, then prints
// "done <total ms> <median ms> <p90 ms> <max ms>".
int workerMode(const QStringList& args);

} // namespace scorebench
