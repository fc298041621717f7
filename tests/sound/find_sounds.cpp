// Where the sounds of a recording lie, for sound_analysis.h.
#include "sound_analysis.h"

#include <algorithm>

namespace sound_test {

namespace {

// At 48000 Hz a frame is 240 samples.
constexpr double frameSeconds = 0.005;
// A frame counts as loud when its RMS level, in dBFS, is above this.
constexpr double loudDecibels = -45.0;
// A quiet stretch up to this long between loud frames does not split a sound.
constexpr double longestQuietInside = 0.08;

// The frames of the recording louder than loudDecibels.
std::vector<bool> loudFrames(std::span<const float> samples, std::size_t frame) {
    // Samples after the last whole frame are ignored.
    std::vector<bool> loud(samples.size() / frame);
    for (std::size_t i = 0; i < loud.size(); ++i)
        loud[i] = decibels(rms(samples.subspan(i * frame, frame))) > loudDecibels;
    return loud;
}

FoundSound describe(std::span<const float> sound, double onset, int rate) {
    // Pitch is measured over the first 0.4 s and the last 0.3 s (at 48000 Hz, 19200 and 14400
    // samples), or over the whole sound where it is shorter.
    const auto head = sound.first(std::min<std::size_t>(sound.size(), rate * 2 / 5));
    const auto tail = sound.last(std::min<std::size_t>(sound.size(), rate * 3 / 10));
    return {onset, static_cast<double>(sound.size()) / rate, dominantFrequency(head, rate),
            dominantFrequency(tail, rate), decibels(rms(sound))};
}

} // namespace

std::vector<FoundSound> findSounds(std::span<const float> samples, int rate) {
    const auto frame = static_cast<std::size_t>(frameSeconds * rate);
    // Gives the gap allowed inside a sound as a number of frames: 0.08 s divided by the frame
    // length, truncated.
    const auto longestGap = static_cast<std::size_t>(longestQuietInside / frameSeconds);
    const std::vector<bool> loud = loudFrames(samples, frame);
    std::vector<FoundSound> sounds;
    std::size_t i = 0;
    while (i < loud.size()) {
        if (!loud[i]) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        std::size_t last = i;
        // Extends the sound while the frames since its last loud frame are no more than
        // longestGap. The sound ends at that last loud frame, and i is left after the gap, where
        // the search for the next sound resumes.
        for (; i < loud.size() && i - last <= longestGap; ++i)
            if (loud[i])
                last = i;
        const auto sound = samples.subspan(first * frame, (last + 1 - first) * frame);
        sounds.push_back(describe(sound, static_cast<double>(first * frame) / rate, rate));
    }
    return sounds;
}

} // namespace sound_test
