#pragma once

#include <QString>
#include <chrono>
#include <memory>

class QLockFile;

namespace totals {

// How long a lock is waited for while another program holds it, and how old a lock must be
// before it counts as left behind by a program that died while taking it.
struct LockTiming {
    std::chrono::milliseconds staleAfter{2000};
    std::chrono::milliseconds giveUpAfter{6000};
};

// Why a lock was not taken.
enum class LockFailure {
    NotALockFile,  // something other than a regular file lies at the lock's path
    NoPermission,  // the folder does not let this program create the lock file there
    CannotCreate,  // the lock file cannot be made for another reason, a full disk most likely
    HeldElsewhere, // another program still held it when the time to wait ran out
};

// A lock that was taken, or why it was not.
struct LockAttempt {
    std::unique_ptr<QLockFile> lock{}; // held for as long as it lives; null when not taken
    LockFailure failure{};             // why not, when `lock` is null
    unsigned foundMode = 0;            // the st_mode of what lies at the lock's path (NotALockFile)
};

// Takes the lock file at `lockPath`. While another program holds it, tries again and again up
// to timing.giveUpAfter, and the window keeps painting meanwhile (it takes no input). A lock of
// a dead program is taken over at once, one without an owner once it is timing.staleAfter old.
// Anything at the lock's path that is not a regular file ends the attempt at once.
LockAttempt takeLock(const QString& lockPath, LockTiming timing);

} // namespace totals
