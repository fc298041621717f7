// Makes the kit's own cue sounds, run at build time: make_sounds OUTPUT_FOLDER writes
// right.flac («верно»), wrong.flac («неверно»), score.flac («счёт»), time.flac («время»),
// button.flac («кнопка»), repeat.flac («повтор») and win.flac («победа»), mono, 48 kHz, 16 bits.
// Each is synthesised here from sine partials, so the same build always makes the same sounds, and
// each is brought to one loudness: the same RMS over the whole sound.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <sndfile.h>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int rate = 48000;
constexpr double targetRms = 0.1;   // -20 dBFS over the whole sound
constexpr double highestPeak = 0.9; // room left above every sound's peak
constexpr double twoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

// One partial of a note: its frequency as a multiple of the note's, and its amplitude.
struct Partial {
    double ratio;
    double amplitude;
};

// A bell's partials: the third and fifth stand off the harmonics, as a struck bar's do.
constexpr Partial bell[] = {{1.0, 1.0}, {2.0, 0.3}, {2.76, 0.15}, {5.4, 0.05}};
// A buzzer's odd harmonics, as of a rounded square wave.
constexpr Partial buzzer[] = {{1.0, 1.0}, {3.0, 0.45}, {5.0, 0.25}, {7.0, 0.15}, {9.0, 0.1}};
// A horn's harmonics, falling off steadily.
constexpr Partial horn[] = {{1.0, 1.0}, {2.0, 0.55}, {3.0, 0.35}, {4.0, 0.2}, {5.0, 0.12}};

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * rate));
}

double partialsAt(std::span<const Partial> partials, double phase) {
    double sum = 0.0;
    for (const Partial& partial : partials)
        sum += partial.amplitude * std::sin(phase * partial.ratio);
    return sum;
}

// A struck note from `start` seconds on: 3 ms of attack, then an exponential decay of `decay`
// seconds (the time to fall to 1/e).
void addStrike(Samples& out, double start, double frequency, double level, double decay,
               std::span<const Partial> partials) {
    for (auto i = static_cast<std::size_t>(start * rate); i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate - start;
        const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / decay);
        out[i] += level * envelope * partialsAt(partials, twoPi * frequency * t);
    }
}

// A held note over the whole of `out`: a linear attack and release of the given seconds, and a
// vibrato of `vibrato` (a fraction of the frequency) at 5 Hz.
void addHeld(Samples& out, double frequency, double level, double attack, double release,
             double vibrato, std::span<const Partial> partials) {
    const double length = static_cast<double>(out.size()) / rate;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double envelope = std::min({1.0, t / attack, (length - t) / release});
        out[i] += level * envelope * partialsAt(partials, phase);
        phase += twoPi * frequency * (1.0 + vibrato * std::sin(twoPi * 5.0 * t)) / rate;
    }
}

// Raised-cosine fades at both ends, so that no sound starts or stops with a click.
void fadeEdges(Samples& out) {
    const auto fadeIn = static_cast<std::size_t>(0.005 * rate);
    const auto fadeOut = static_cast<std::size_t>(0.02 * rate);
    for (std::size_t i = 0; i < fadeIn; ++i)
        out[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        out[out.size() - 1 - i] *=
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeOut);
}

// The sound at targetRms; false where its peak would then pass highestPeak.
bool normalise(Samples& out) {
    double squares = 0.0;
    for (const double sample : out)
        squares += sample * sample;
    const double gain = targetRms / std::sqrt(squares / static_cast<double>(out.size()));
    double peak = 0.0;
    for (double& sample : out) {
        sample *= gain;
        peak = std::max(peak, std::abs(sample));
    }
    return peak <= highestPeak;
}

// A bell struck: when, at which pitch, how hard and how long it rings (see addStrike).
struct Strike {
    double start;
    double frequency;
    double level;
    double decay;
};

// `seconds` of a bell struck twice.
Samples twoStrikes(double seconds, const Strike& first, const Strike& second) {
    Samples out = silence(seconds);
    for (const Strike& strike : {first, second})
        addStrike(out, strike.start, strike.frequency, strike.level, strike.decay, bell);
    return out;
}

// «верно»: a bright chime rising a fifth, C6 then G6.
Samples rightChime() {
    return twoStrikes(0.7, {0.0, 1046.5, 0.6, 0.08}, {0.11, 1568.0, 1.0, 0.2});
}

// «неверно»: a low, rough buzzer at 140 Hz, beating against a copy 2 % sharp.
Samples wrongBuzzer() {
    Samples out = silence(0.6);
    addHeld(out, 140.0, 1.0, 0.01, 0.06, 0.0, buzzer);
    addHeld(out, 142.8, 0.4, 0.01, 0.06, 0.0, buzzer);
    return out;
}

// «счёт»: a mid "ding-ding", two strikes of A5.
Samples scoreDings() {
    return twoStrikes(0.8, {0.0, 880.0, 1.0, 0.1}, {0.22, 880.0, 1.0, 0.18});
}

// «время»: a long horn on E4 that swells, holds with a slight vibrato and dies away.
Samples timeHorn() {
    Samples out = silence(1.8);
    addHeld(out, 329.6, 1.0, 0.08, 0.5, 0.004, horn);
    return out;
}

// «кнопка»: a short, bright ping of E7, struck twice in quick succession, heard over a noisy hall
// the moment a team's button is pressed.
Samples buttonPing() {
    return twoStrikes(0.45, {0.0, 2637.0, 1.0, 0.05}, {0.07, 2637.0, 1.0, 0.12});
}

// «повтор»: a double buzz at 215 Hz, two short bursts: "that was said already".
Samples repeatBuzz() {
    Samples out = silence(0.56);
    for (const double start : {0.0, 0.3}) {
        Samples burst = silence(0.26);
        addHeld(burst, 215.0, 1.0, 0.01, 0.04, 0.0, buzzer);
        std::copy(burst.begin(), burst.end(),
                  out.begin() + static_cast<std::ptrdiff_t>(start * rate));
    }
    return out;
}

// «победа»: a fanfare: G4, C5 and E5 sounded short on a horn, then C5 held with a slight vibrato
// under a bell's G6 and C7, dying away.
Samples winFanfare() {
    Samples out = silence(2.8);
    struct Note {
        double start;
        double length;
        double frequency;
    };
    constexpr Note calls[] = {{0.0, 0.16, 392.0}, {0.2, 0.16, 523.25}, {0.4, 0.16, 659.25}};
    for (const Note& note : calls) {
        Samples held = silence(note.length);
        addHeld(held, note.frequency, 0.7, 0.01, 0.04, 0.0, horn);
        const auto at = static_cast<std::ptrdiff_t>(note.start * rate);
        std::transform(held.begin(), held.end(), out.begin() + at, out.begin() + at, std::plus<>());
    }
    Samples last = silence(2.2);
    addHeld(last, 523.25, 1.0, 0.03, 0.9, 0.006, horn);
    addStrike(last, 0.0, 1568.0, 0.25, 0.3, bell);
    addStrike(last, 0.15, 2093.0, 0.2, 0.4, bell);
    const auto at = static_cast<std::ptrdiff_t>(0.6 * rate);
    std::transform(last.begin(), last.end(), out.begin() + at, out.begin() + at, std::plus<>());
    return out;
}

bool write(const std::string& path, const Samples& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto frames = static_cast<sf_count_t>(samples.size());
    const bool written = sf_writef_double(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

bool make(const std::string& folder, const char* name, Samples samples) {
    fadeEdges(samples);
    if (!normalise(samples)) {
        std::fprintf(stderr, "make_sounds: %s would clip at the common loudness\n", name);
        return false;
    }
    if (!write(folder + "/" + name + ".flac", samples)) {
        std::fprintf(stderr, "make_sounds: cannot write %s/%s.flac: %s\n", folder.c_str(), name,
                     sf_strerror(nullptr));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool made = make(folder, "right", rightChime()) && make(folder, "wrong", wrongBuzzer()) &&
                      make(folder, "score", scoreDings()) && make(folder, "time", timeHorn()) &&
                      make(folder, "button", buttonPing()) &&
                      make(folder, "repeat", repeatBuzz()) && make(folder, "win", winFanfare());
    return made ? 0 : 1;
}
