#pragma once

#include "sound/clip.h"
#include "sound/cue.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kit {

// The largest host's file the kit reads: ten seconds of a WAV at 48 kHz stereo is under 4 MB.
inline constexpr qint64 largestSoundFileBytes = 10 * 1024 * 1024;

// The extensions of a host's own sounds, in the order that decides between two files of one cue
// (верно.wav before верно.mp3). Matched without regard to case.
QStringList soundFileExtensions();

// Where a host puts sounds of their own: $XDG_DATA_HOME/quizkit/sounds, by default
// ~/.local/share/quizkit/sounds (Qt's GenericDataLocation for writing).
QString hostSoundsFolder();

// A host's file that is not played, and why, in Russian: "это папка".
struct PassedOverFile {
    QString path;
    QString reason;
};

// What plays for a cue: the host's own file, or the kit's own sound where no file of the host's
// can be used.
struct HostSound {
    QString file; // empty: the kit's own sound plays
    Clip clip;    // the host's sound in the stream's format, when file is set
    std::vector<PassedOverFile> passedOver;
};

// The host's sound for cue in folder: the first file named as the cue (счёт also as счет) with
// an extension of soundFileExtensions(), in that order, that is a regular file of at most
// largestSoundFileBytes holding at most longestSoundSeconds of sound. A folder, a named pipe, a
// device or a link that leads nowhere is refused by its type before anything is read, so
// nothing here can wait.
HostSound chooseHostSound(const QString& folder, Cue cue);

} // namespace kit
