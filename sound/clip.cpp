/*
 * Turns decoded samples of any layout into the stream's interleaved stereo at streamRate:
 * channelOf takes one channel or the mean of all, resampleChannel changes each side's rate, and
 * toStreamFormat weaves the two sides together frame by frame.
 */
#include "sound/clip.h"

#include "sound/resampler.h"

namespace kit {

namespace {

// Channel `channel` of interleaved samples, or the mean of all channels where channel is -1.
std::vector<float> channelOf(std::span<const float> interleaved, int channels, int channel) {
    const auto width = static_cast<std::size_t>(channels);
    // Whole frames only: a trailing partial frame is dropped by the integer division.
    std::vector<float> out(interleaved.size() / width);
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
        const auto* first = &interleaved[frame * width];
        if (channel >= 0) {
            out[frame] = first[channel];
            continue;
        }
        float sum = 0.0f;
        for (std::size_t c = 0; c < width; ++c)
            sum += first[c];
        out[frame] = sum / static_cast<float>(channels);
    }
    return out;
}

} // namespace

Clip toStreamFormat(std::span<const float> interleaved, int channels, int rate) {
    const bool stereo = channels == 2;
    const auto left =
        resampleChannel(channelOf(interleaved, channels, stereo ? 0 : -1), rate, streamRate);
    const auto right =
        stereo ? resampleChannel(channelOf(interleaved, channels, 1), rate, streamRate) : left;
    Clip clip(left.size() * streamChannels);
    for (std::size_t frame = 0; frame < left.size(); ++frame) {
        clip[2 * frame] = left[frame];
        clip[2 * frame + 1] = right[frame];
    }
    return clip;
}

double clipSeconds(const Clip& clip) {
    // Two floats per frame at 48000 frames a second, so 96000 samples last 1 second.
    return static_cast<double>(clip.size()) / (streamChannels * streamRate);
}

} // namespace kit
