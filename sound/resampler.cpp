#include "sound/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

constexpr int zeroCrossings = 16; // on each side of the centre
constexpr int tablePhases = 512;  // table entries per input sample of the kernel
constexpr double passBand = 0.95; // of the lower Nyquist frequency, so the edge rolls off

// The low-pass kernel at the lower of the two Nyquist frequencies, tabulated from its centre
// outwards at tablePhases points per input sample (it is symmetric).
class Kernel {
public:
    explicit Kernel(double cutoff) // cycles per input sample
        : m_halfWidth(zeroCrossings / (2.0 * cutoff)) {
        const auto size = static_cast<std::size_t>(std::ceil(m_halfWidth * tablePhases)) + 2;
        m_table.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            m_table[i] = value(static_cast<double>(i) / tablePhases, cutoff);
    }

    double halfWidth() const { return m_halfWidth; }

    // The kernel at a distance of x input samples from its centre, interpolated in the table.
    float at(double x) const {
        const double position = std::abs(x) * tablePhases;
        const auto index = static_cast<std::size_t>(position);
        if (index + 1 >= m_table.size())
            return 0.0f;
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        return m_table[index] + fraction * (m_table[index + 1] - m_table[index]);
    }

private:
    float value(double x, double cutoff) const {
        if (x >= m_halfWidth)
            return 0.0f;
        const double phase = 2.0 * std::numbers::pi * cutoff * x;
        const double sinc = x == 0.0 ? 1.0 : std::sin(phase) / phase;
        const double u = std::numbers::pi * x / m_halfWidth;
        const double blackman = 0.42 + 0.5 * std::cos(u) + 0.08 * std::cos(2.0 * u);
        return static_cast<float>(2.0 * cutoff * sinc * blackman);
    }

    double m_halfWidth;
    std::vector<float> m_table;
};

// One output sample at the input position t (in input samples).
float sampleAt(std::span<const float> samples, const Kernel& kernel, double t) {
    const auto size = static_cast<long>(samples.size());
    const long first = std::max(0L, static_cast<long>(std::ceil(t - kernel.halfWidth())));
    const long last = std::min(size - 1, static_cast<long>(std::floor(t + kernel.halfWidth())));
    float sum = 0.0f;
    for (long k = first; k <= last; ++k)
        sum += samples[static_cast<std::size_t>(k)] * kernel.at(t - static_cast<double>(k));
    return sum;
}

} // namespace

std::vector<float> resampleChannel(std::span<const float> samples, int fromRate, int toRate) {
    if (fromRate == toRate)
        return {samples.begin(), samples.end()};
    const double step = static_cast<double>(fromRate) / toRate; // input samples per output one
    const Kernel kernel(0.5 * passBand * std::min(1.0, 1.0 / step));
    const auto length =
        static_cast<std::size_t>(std::ceil(static_cast<double>(samples.size()) / step));
    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = sampleAt(samples, kernel, static_cast<double>(i) * step);
    return out;
}

} // namespace kit
