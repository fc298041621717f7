// The decoder of a host's sound file on any bytes: either a refusal that says why, or a sound
// in the stream's format (whole stereo frames, no longer than the longest sound taken, every
// sample a finite number).
#include "fuzz_input.h"
#include "sound/sound_decoding.h"

#include <cmath>

namespace {

// A resampled sound may end a few frames past the longest length it was cut at.
constexpr double lengthSlackSeconds = 0.01;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const kit::DecodedSound decoded = kit::decodeSoundBytes(input.rest());
    if (!decoded.refusal.isEmpty()) {
        if (!decoded.clip.empty())
            fuzz::broken("a refusal that still gives a sound");
        return 0;
    }
    if (decoded.clip.size() % kit::streamChannels != 0)
        fuzz::broken("a sound that is not whole stereo frames");
    if (kit::clipSeconds(decoded.clip) > kit::longestSoundSeconds + lengthSlackSeconds)
        fuzz::broken("a sound longer than the longest taken");
    for (const float sample : decoded.clip)
        if (!std::isfinite(sample))
            fuzz::broken("a sample that is not a finite number");
    return 0;
}
