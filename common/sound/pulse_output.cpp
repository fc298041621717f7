#include "common/sound/pulse_output.h"

#include <pulse/pulseaudio.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kit {

namespace {

constexpr int noCommand = -1;
constexpr int silenceCommand = -2;
// What play() writes at once: a quarter of a second; the server asks for the rest as it plays.
constexpr std::size_t firstWriteBytes = streamRate / 4 * streamChannels * sizeof(float);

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
    output.m_clips = output.m_callbacks.load();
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
    m_playing = command >= 0 ? &m_clips[static_cast<std::size_t>(command)] : nullptr;
    m_playedBytes = 0;
    if (!m_playing)
        return;
    writeSome(firstWriteBytes);
    pa_operation_unref(pa_stream_trigger(m_stream, nullptr, nullptr));
}

// Up to `bytes` more of the sound that plays; the server asks for the rest as it plays.
void PulseOutput::writeSome(std::size_t bytes) {
    if (!m_playing)
        return;
    const std::size_t total = m_playing->size() * sizeof(float);
    const std::size_t size = std::min(bytes, total - m_playedBytes);
    if (size == 0) {
        m_playing = nullptr;
        return;
    }
    const auto* start = reinterpret_cast<const char*>(m_playing->data()) + m_playedBytes;
    pa_stream_write(m_stream, start, size, nullptr, 0, PA_SEEK_RELATIVE);
    m_playedBytes += size;
}

void PulseOutput::onWritable(pa_stream*, std::size_t bytes, void* self) {
    outputOf(self).writeSome(bytes);
}

} // namespace kit
