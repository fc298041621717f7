#pragma once

#include "sound/clip.h"

#include <QByteArray>
#include <QString>

namespace kit {

// The longest sound the kit plays: a cue is a moment, and a longer file is a mistake.
inline constexpr double longestSoundSeconds = 10.0;

// A decoded sound in the stream's format, or why it cannot be played (Russian, to follow
// "не используется: ").
struct DecodedSound {
    Clip clip;
    QString refusal; // empty when clip holds the sound
};

// The sound in an open file (WAV, FLAC, Ogg Vorbis, MP3: whatever libsndfile reads), read from
// its current offset; the caller keeps and closes fd. Nothing is read beyond longestSoundSeconds.
DecodedSound decodeSoundFile(int fd);

// The same for a file already in memory, such as one of the kit's own resources.
DecodedSound decodeSoundBytes(const QByteArray& bytes);

} // namespace kit
