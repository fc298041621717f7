/*
 * Builds known sine tones and writes them to disk through libsndfile. sines fills an interleaved
 * buffer with one sine per channel at amplitude 0.5. writeTone takes the file's container and
 * encoding from its extension via formatOf, opens the file with a header giving rate and channel
 * count, writes every frame and closes it. Success needs both a full write and a clean close.
 */
#include "test_sounds.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <numbers>
#include <sndfile.h>

using namespace Qt::Literals::StringLiterals;

namespace sound_test {

namespace {

// The suffix is lowered first, so "время.WAV" gets 16-bit PCM WAV. Any other suffix, such as
// .aiff, yields 0, which sf_open rejects in write mode, so writeTone returns false.
int formatOf(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"wav"_s)
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (extension == u"flac"_s)
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    if (extension == u"ogg"_s)
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    if (extension == u"mp3"_s)
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    return 0;
}

} // namespace

std::vector<float> sines(int rate, const std::vector<double>& frequencies, double seconds) {
    const std::size_t channels = frequencies.size();
    // Truncates: 10.5 s at 8000 Hz gives 84000 frames. The phase is computed from each sample's
    // index, so no error builds up over a long tone.
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> samples(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < channels; ++c)
            samples[i * channels + c] =
                static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * frequencies[c] *
                                                  static_cast<double>(i) / rate));
    return samples;
}

bool writeTone(const QString& path, int rate, const std::vector<double>& frequencies,
               double seconds) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = static_cast<int>(frequencies.size());
    info.format = formatOf(path);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const std::vector<float> samples = sines(rate, frequencies, seconds);
    const auto frames = static_cast<sf_count_t>(samples.size() / frequencies.size());
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    // The file is closed even after a short write, and a failing close also counts as failure.
    return sf_close(file) == 0 && written;
}

} // namespace sound_test
