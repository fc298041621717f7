#pragma once

#include <span>
#include <vector>

namespace kit {

// One channel of samples taken at fromRate as the same sound taken at toRate: band-limited
// interpolation with a Blackman-windowed sinc of 32 zero crossings, so that the pitch stays, no
// alias is heard and a tone keeps its loudness. Rates are in Hz, both above zero.
std::vector<float> resampleChannel(std::span<const float> samples, int fromRate, int toRate);

} // namespace kit
