#pragma once

// Sound files that the tests make with libsndfile: sines of known pitch, in each format a host
// may use.

#include <QString>
#include <vector>

namespace sound_test {

// `seconds` of interleaved sines at `rate`, one frequency per channel, at half of full scale.
std::vector<float> sines(int rate, const std::vector<double>& frequencies, double seconds);

// A file of `seconds` of sines at `rate`, one frequency per channel (in Hz), at half of full
// scale, written in the format its extension names: .wav, .flac, .ogg (Vorbis) or .mp3 (MPEG
// layer III, which Debian 12's libsndfile writes with LAME). False where it cannot be written.
bool writeTone(const QString& path, int rate, const std::vector<double>& frequencies,
               double seconds);

} // namespace sound_test
