#include "sound/pulse_output.h"

#include <algorithm>
#include <cmath>
#include <pulse/pulseaudio.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kit {

namespace {

constexpr int noCommand = -1;
constexpr int silenceCommand = -2;

// A clip as the stream's signed 16-bit samples. 16 bits keep the longest sound a host may use
// (10 s, 1.9 MB) well inside the server's buffer (4 MiB at most), so that play() writes all of it
// at once and no underrun can break it up, however busy the machine.
std::vector<std::int16_t> streamSamples(const Clip& clip) {
    std::vector<std::int16_t> samples(clip.size());
    for (std::size_t i = 0; i < clip.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(clip[i], -1.0f, 1.0f) * 32767.0f));
    return samples;
}

PulseOutput& outputOf(void* self) {
    return *static_cast<PulseOutput*>(self);
}

} // namespace

PulseOutput::PulseOutput(StreamNames names, Callbacks callbacks)
    : m_names(std::move(names))
    , m_callbacks(std::move(callbacks))
    , m_command(noCommand) {}

PulseOutput::~PulseOutput() {
    if (m_mainloop) {
        pa_threaded_mainloop_stop(m_mainloop); // returns once the thread has ended
        dropConnection();
        if (m_timer)
            m_api->time_free(m_timer);
        if (m_wakeEvent)
            m_api->io_free(m_wakeEvent);
        pa_threaded_mainloop_free(m_mainloop);
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool PulseOutput::start() {
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_mainloop = pa_threaded_mainloop_new();
    if (m_wakeFd < 0 || !m_mainloop)
        return false;
    m_api = pa_threaded_mainloop_get_api(m_mainloop);
    m_wakeEvent = m_api->io_new(m_api, m_wakeFd, PA_IO_EVENT_INPUT, onWake, this);
    pa_mainloop_api_once(m_api, onStart, this);
    pa_threaded_mainloop_set_name(m_mainloop, "quizkit-sound");
    return pa_threaded_mainloop_start(m_mainloop) == 0;
}

void PulseOutput::play(Cue cue) {
    m_command.store(static_cast<int>(cueIndex(cue)));
    wake();
}

void PulseOutput::stop() {
    m_command.store(silenceCommand);
    wake();
}

void PulseOutput::wake() {
    const std::uint64_t one = 1;
    // Fails only when the counter is full, and then the thread is woken anyway.
    [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);
}

void PulseOutput::onStart(pa_mainloop_api*, void* self) {
    PulseOutput& output = outputOf(self);
    const CueClips clips = output.m_callbacks.load();
    for (std::size_t i = 0; i < clips.size(); ++i)
        output.m_sounds[i] = streamSamples(clips[i]);
    output.connect();
}

void PulseOutput::onWake(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self) {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read(fd, &count, sizeof count);
    outputOf(self).runCommand(outputOf(self).m_command.exchange(noCommand));
}

// The last word of play() or stop(): what plays is flushed from the server's buffer, and the
// new sound written in its place and started at once.
void PulseOutput::runCommand(int command) {
    if (command == noCommand || !m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return;
    pa_operation_unref(pa_stream_flush(m_stream, nullptr, nullptr));
    m_playing = command >= 0 ? &m_sounds[static_cast<std::size_t>(command)] : nullptr;
    m_playedBytes = 0;
    if (!m_playing)
        return;
    writeSome(roomInBuffer());
    pa_operation_unref(pa_stream_trigger(m_stream, nullptr, nullptr));
}

// As much of a sound as the server's buffer takes beside what it asks for: all of any sound the
// kit plays.
std::size_t PulseOutput::roomInBuffer() const {
    const pa_buffer_attr* buffer = pa_stream_get_buffer_attr(m_stream);
    if (!buffer || buffer->maxlength <= buffer->tlength)
        return buffer ? buffer->tlength : 0; // the rest as the server asks for it
    return buffer->maxlength - buffer->tlength;
}

// Up to `bytes` more of the sound that plays; a sound too long for the buffer is written on as
// the server asks for more.
void PulseOutput::writeSome(std::size_t bytes) {
    if (!m_playing)
        return;
    const std::size_t total = m_playing->size() * sizeof(std::int16_t);
    const std::size_t size = std::min(bytes, total - m_playedBytes);
    if (size == 0) {
        m_playing = nullptr;
        return;
    }
    const auto* start = reinterpret_cast<const char*>(m_playing->data()) + m_playedBytes;
    const std::size_t whole = size - size % (streamChannels * sizeof(std::int16_t));
    pa_stream_write(m_stream, start, whole, nullptr, 0, PA_SEEK_RELATIVE);
    m_playedBytes += whole;
}

void PulseOutput::onWritable(pa_stream*, std::size_t bytes, void* self) {
    outputOf(self).writeSome(bytes);
}

} // namespace kit
