#include "sound/sound_decoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sndfile.h>

using namespace Qt::Literals::StringLiterals;

namespace kit {

namespace {

// A QByteArray read through libsndfile's virtual I/O.
struct MemoryFile {
    const QByteArray& bytes;
    sf_count_t position = 0;
};

MemoryFile& memoryOf(void* data) {
    return *static_cast<MemoryFile*>(data);
}

sf_count_t memorySize(void* data) {
    return memoryOf(data).bytes.size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* data) {
    MemoryFile& file = memoryOf(data);
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? file.position
                                                 : file.bytes.size();
    file.position = std::clamp<sf_count_t>(base + offset, 0, file.bytes.size());
    return file.position;
}

sf_count_t memoryRead(void* target, sf_count_t count, void* data) {
    MemoryFile& file = memoryOf(data);
    const sf_count_t taken = std::min<sf_count_t>(count, file.bytes.size() - file.position);
    std::memcpy(target, file.bytes.constData() + file.position, static_cast<std::size_t>(taken));
    file.position += taken;
    return taken;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memoryTell(void* data) {
    return memoryOf(data).position;
}

QString secondsText(double seconds) {
    return QString::number(seconds, 'f', 1).replace(u'.', u',');
}

// The rates and channels a sound file may have: beyond them a header is garbage, and believing
// it would ask for gigabytes.
constexpr int lowestRate = 1000;
constexpr int highestRate = 192000;
constexpr int mostChannels = 8;
constexpr sf_count_t chunkFrames = 4096;

// One chunk of frames as they are kept while reading: stereo stays stereo, any other layout is
// mixed to one channel (played on both sides), and what is not a finite sample in -1..1 is made
// one, so that nothing a file holds can reach the speakers as noise of its own.
void keepChunk(const std::vector<float>& chunk, sf_count_t frames, int channels,
               std::vector<float>& kept) {
    const auto width = static_cast<std::size_t>(channels);
    const auto sample = [](float value) {
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    };
    for (std::size_t frame = 0; frame < static_cast<std::size_t>(frames); ++frame) {
        const float* first = &chunk[frame * width];
        if (channels == 2) {
            kept.push_back(sample(first[0]));
            kept.push_back(sample(first[1]));
            continue;
        }
        float sum = 0.0f;
        for (std::size_t c = 0; c < width; ++c)
            sum += sample(first[c]);
        kept.push_back(sum / static_cast<float>(channels));
    }
}

// Every frame of an open sound, up to the longest the kit plays, read a chunk at a time so that
// no more is held than the sound has; closes it.
DecodedSound readAll(SNDFILE* file, const SF_INFO& info) {
    if (info.samplerate < lowestRate || info.samplerate > highestRate || info.channels < 1 ||
        info.channels > mostChannels) {
        sf_close(file);
        return {{},
                u"его частота (%1 Гц) или число каналов (%2) не подходят для звука"_s
                    .arg(info.samplerate)
                    .arg(info.channels)};
    }
    const sf_count_t longest = static_cast<sf_count_t>(longestSoundSeconds * info.samplerate);
    if (info.frames != SF_COUNT_MAX && info.frames > longest) {
        sf_close(file);
        return {{},
                u"звучит дольше 10 секунд (%1 с)"_s.arg(
                    secondsText(static_cast<double>(info.frames) / info.samplerate))};
    }
    std::vector<float> chunk(static_cast<std::size_t>(chunkFrames * info.channels));
    std::vector<float> kept;
    sf_count_t total = 0;
    for (sf_count_t frames;
         total <= longest && (frames = sf_readf_float(file, chunk.data(), chunkFrames)) > 0;) {
        keepChunk(chunk, frames, info.channels, kept);
        total += frames;
    }
    sf_close(file);
    if (total > longest)
        return {{}, u"звучит дольше 10 секунд"_s};
    if (total <= 0)
        return {{}, u"в нём нет звука"_s};
    return {toStreamFormat(kept, info.channels == 2 ? 2 : 1, info.samplerate), {}};
}

DecodedSound notSound() {
    return {{}, u"это не звуковой файл или его формат не читается"_s};
}

} // namespace

DecodedSound decodeSoundFile(int fd) {
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    return file ? readAll(file, info) : notSound();
}

DecodedSound decodeSoundBytes(const QByteArray& bytes) {
    SF_VIRTUAL_IO io{memorySize, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile memory{bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    return file ? readAll(file, info) : notSound();
}

} // namespace kit
