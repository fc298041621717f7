/*
 * Decodes a sound with libsndfile, from a file descriptor or from bytes in memory, into the kit's
 * stream format, or else gives a Russian reason why it cannot. A read-only virtual file over a
 * QByteArray lets libsndfile read memory as it reads a file. readAll rejects a sound longer than
 * the longest the kit plays. It judges by the header where the header gives a length, and
 * otherwise by reading one frame past the limit. It closes the file on every path.
 */
#include "common/sound/sound_decoding.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

using namespace Qt::Literals::StringLiterals;

namespace kit {

namespace {

// A QByteArray read through libsndfile's virtual I/O.
struct MemoryFile {
    // A reference: the bytes must outlive the SNDFILE, and decodeSoundBytes keeps both on its own
    // stack.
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
    // Clamped into 0 to size, so a seek past either end lands at that end, and later reads return
    // fewer bytes or none.
    file.position = std::clamp<sf_count_t>(base + offset, 0, file.bytes.size());
    return file.position;
}

sf_count_t memoryRead(void* target, sf_count_t count, void* data) {
    MemoryFile& file = memoryOf(data);
    // At the end `taken` is 0, which libsndfile takes as the end of the file.
    const sf_count_t taken = std::min<sf_count_t>(count, file.bytes.size() - file.position);
    std::memcpy(target, file.bytes.constData() + file.position, static_cast<std::size_t>(taken));
    file.position += taken;
    return taken;
}

// Every write fails; the file is opened only for reading.
sf_count_t memoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memoryTell(void* data) {
    return memoryOf(data).position;
}

QString secondsText(double seconds) {
    // A decimal comma, as Russian writes it: 12.34 seconds gives "12,3".
    return QString::number(seconds, 'f', 1).replace(u'.', u',');
}

// Every frame of an open sound, up to the longest the kit plays; closes it.
DecodedSound readAll(SNDFILE* file, const SF_INFO& info) {
    const sf_count_t longest = static_cast<sf_count_t>(longestSoundSeconds * info.samplerate);
    // SF_COUNT_MAX marks an unknown length; then only reading can tell.
    if (info.frames != SF_COUNT_MAX && info.frames > longest) {
        sf_close(file);
        return {{},
                u"звучит дольше 10 секунд (%1 с)"_s.arg(
                    secondsText(static_cast<double>(info.frames) / info.samplerate))};
    }
    // Room for one frame beyond the limit, so that reading longest + 1 frames tells a sound
    // exactly at the limit from a longer one.
    std::vector<float> samples(static_cast<std::size_t>((longest + 1) * info.channels));
    const sf_count_t frames = sf_readf_float(file, samples.data(), longest + 1);
    sf_close(file);
    if (frames > longest)
        return {{}, u"звучит дольше 10 секунд"_s};
    if (frames <= 0)
        return {{}, u"в нём нет звука"_s};
    // Trimmed to the frames actually read: frames × channels samples.
    samples.resize(static_cast<std::size_t>(frames * info.channels));
    return {toStreamFormat(samples, info.channels, info.samplerate), {}};
}

DecodedSound notSound() {
    return {{}, u"это не звуковой файл или его формат не читается"_s};
}

} // namespace

DecodedSound decodeSoundFile(int fd) {
    SF_INFO info{};
    // SF_FALSE: libsndfile does not close `fd`, which stays the caller's to close.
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
