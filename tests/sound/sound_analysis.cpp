/*
 * Measures recordings for the sound tests: RMS level and its decibels, the dominant frequency of a
 * stretch of samples, one channel of interleaved stereo, and the first sample above a level.
 * dominantFrequency adds the power spectra of Hann-windowed frames of 8192 samples that overlap by
 * half. It then finds the peak bin by parabolic interpolation and converts bins to Hz through rate
 * / frameSize. fft is the in-place transform that addFrame applies to each frame.
 */
#include "sound_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace sound_test {

namespace {

// At 48000 Hz one bin spans 48000 / 8192, about 5.86 Hz.
constexpr std::size_t frameSize = 8192;

// An in-place radix-2 FFT of a power-of-two length.
void fft(std::vector<std::complex<double>>& values) {
    const std::size_t n = values.size();
    // Bit-reversal reordering: j follows i's bit-reversed index, incremented by carrying from the
    // top bit down.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    // Butterfly stages: each one merges transforms of length/2 into transforms of length.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < length / 2; ++k, w *= unit) {
                const auto even = values[start + k];
                const auto odd = values[start + k + length / 2] * w;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
            }
        }
    }
}

// The power spectrum of one Hann-windowed frame (zero-padded), added to `power`.
void addFrame(std::span<const float> frame, std::vector<double>& power) {
    std::vector<std::complex<double>> values(frameSize);
    // The window is taken over frameSize, not frame.size(), so a short last frame gets only the
    // window's rising part, followed by zeros.
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const double hann =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / frameSize);
        values[i] = frame[i] * hann;
    }
    fft(values);
    // Only the first half of the bins (up to half the rate) is summed, as power holds frameSize/2
    // entries.
    for (std::size_t bin = 0; bin < power.size(); ++bin)
        power[bin] += std::norm(values[bin]);
}

// The peak of the power spectrum between bins, by a parabola through the log of three bins.
double interpolatedPeak(const std::vector<double>& power) {
    // Searching from bin 2 skips the DC bin, and stopping one short of the end keeps peak+1 inside
    // the vector.
    const auto peak = static_cast<std::size_t>(
        std::max_element(power.begin() + 2, power.end() - 1) - power.begin());
    const double left = std::log(power[peak - 1] + 1e-30);
    const double middle = std::log(power[peak] + 1e-30);
    const double right = std::log(power[peak + 1] + 1e-30);
    const double denominator = left - 2.0 * middle + right;
    // A vertex offset in bins, between -0.5 and 0.5 for a true peak; equal curvature, that is a
    // zero denominator, gives no shift.
    const double shift = denominator == 0.0 ? 0.0 : 0.5 * (left - right) / denominator;
    return static_cast<double>(peak) + shift;
}

} // namespace

double rms(std::span<const float> samples) {
    double squares = 0.0;
    for (const float sample : samples)
        squares += static_cast<double>(sample) * sample;
    // An empty span gives 0 rather than dividing by zero.
    return samples.empty() ? 0.0 : std::sqrt(squares / static_cast<double>(samples.size()));
}

double decibels(double amplitude) {
    // The 1e-12 floor turns silence into -240 dB instead of minus infinity.
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

double dominantFrequency(std::span<const float> samples, int rate) {
    std::vector<double> power(frameSize / 2);
    const std::size_t hop = frameSize / 2;
    std::size_t start = 0;
    // Always adds at least one frame, even when there are fewer samples than frameSize; it then
    // continues while a full frame still fits after the hop.
    do {
        addFrame(samples.subspan(start, std::min(frameSize, samples.size() - start)), power);
        start += hop;
    } while (start + frameSize <= samples.size());
    return interpolatedPeak(power) * rate / static_cast<double>(frameSize);
}

std::vector<float> channelOf(std::span<const float> stereo, int channel) {
    // Samples alternate left and right, and an odd last sample is dropped.
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t frame = 0; frame < out.size(); ++frame)
        out[frame] = stereo[2 * frame + static_cast<std::size_t>(channel)];
    return out;
}

long firstLoudSample(std::span<const float> samples, float level) {
    const auto found = std::find_if(samples.begin(), samples.end(),
                                    [level](float sample) { return std::abs(sample) > level; });
    // Returns -1 when no sample's magnitude exceeds level.
    return found == samples.end() ? -1 : static_cast<long>(found - samples.begin());
}

} // namespace sound_test
