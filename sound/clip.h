#pragma once

#include "sound/cue.h"

#include <array>
#include <span>
#include <vector>

namespace kit {

// The one rate and layout of the sound stream: every sound is made into it before it is needed,
// so that playing one only copies samples (as 16-bit integers, see pulse_output.cpp).
inline constexpr int streamRate = 48000;
inline constexpr int streamChannels = 2;

// A sound ready for the stream: interleaved stereo float samples at streamRate.
using Clip = std::vector<float>;

// The cues' sounds, indexed by cueIndex.
using CueClips = std::array<Clip, allCues.size()>;

// Interleaved float samples of any number of channels at any rate as a Clip: a mono sound on
// both sides, stereo as it is, more channels mixed into both sides alike; then resampled.
Clip toStreamFormat(std::span<const float> interleaved, int channels, int rate);

// How long a clip plays, in seconds.
double clipSeconds(const Clip& clip);

} // namespace kit
