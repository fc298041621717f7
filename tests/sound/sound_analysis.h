#pragma once

// What the sound tests measure in a sound: its loudness, its dominant pitch and, in a recording,
// where each sound lies.

#include <span>
#include <vector>

namespace sound_test {

// Root mean square of the samples, and the same in decibels of full scale.
double rms(std::span<const float> samples);
double decibels(double amplitude);

// The frequency in Hz of the strongest partial: the averaged spectrum of Hann-windowed frames of
// 8192 samples, its highest peak interpolated between bins (a few tenths of a hertz).
double dominantFrequency(std::span<const float> samples, int rate);

// One channel (0 or 1) of interleaved stereo samples.
std::vector<float> channelOf(std::span<const float> stereo, int channel);

// A sound found in a recording: where it starts and how long it is, in seconds, its dominant
// pitch over its first 0.4 s and over its last 0.3 s, and its loudness.
struct FoundSound {
    double onset;
    double length;
    double pitch;
    double endPitch;
    double rmsDecibels;
};

// The sounds in a mono recording: stretches louder than -45 dBFS (in 5 ms frames) with less
// than 80 ms of quiet inside them.
std::vector<FoundSound> findSounds(std::span<const float> samples, int rate);

// The first sample louder than level (a fraction of full scale), or -1.
long firstLoudSample(std::span<const float> samples, float level);

} // namespace sound_test
