/*
 * Records a PulseAudio source on a threaded mainloop and turns its samples into a count of sounds
 * begun and the moment each arrived. start() creates the context, whose ready callback opens the
 * record stream; the read callback, on the mainloop's thread, passes each chunk to take(). take()
 * updates the counters under m_mutex and wakes m_changed, on which waitForQuiet() and
 * soundArrival() block in the caller's thread.
 */
#include "monitor_recorder.h"

#include <chrono>
#include <cmath>
#include <pulse/pulseaudio.h>

namespace {

constexpr pa_sample_spec recordSpec{PA_SAMPLE_S16LE, 48000, 1};
constexpr float quietLevel = 0.001f;     // -60 dBFS: the null sink's silence is exact zeros
constexpr float loudLevel = 0.01f;       // -40 dBFS: a cue's first milliseconds pass it
// At 48000 samples per second, 2400 samples are 50 ms.
constexpr std::uint64_t soundGap = 2400; // 50 ms without a loud sample: the next one is a new sound

MonitorRecorder& recorderOf(void* self) {
    return *static_cast<MonitorRecorder*>(self);
}

std::uint64_t microsecondsOf(std::uint64_t samples) {
    return samples * PA_USEC_PER_SEC / recordSpec.rate;
}

} // namespace

MonitorRecorder::MonitorRecorder(std::string source)
    : m_source(std::move(source))
    , m_mainloop(pa_threaded_mainloop_new()) {}

MonitorRecorder::~MonitorRecorder() {
    // The mainloop thread is stopped first, so no callback runs while the stream and context are
    // released.
    pa_threaded_mainloop_stop(m_mainloop);
    if (m_stream)
        pa_stream_unref(m_stream);
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_free(m_mainloop);
}

bool MonitorRecorder::start(int seconds) {
    pa_threaded_mainloop_lock(m_mainloop);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_mainloop), "bench_sound_latency");
    pa_context_set_state_callback(m_context, onContextState, this);
    // Without autospawn no server is started; a failed context just lets start() time out, since
    // onContextState() acts on the ready state alone.
    pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    pa_threaded_mainloop_unlock(m_mainloop);
    pa_threaded_mainloop_start(m_mainloop);
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(seconds),
                              [this] { return m_samples > 0; });
}

void MonitorRecorder::onContextState(pa_context* context, void* self) {
    if (pa_context_get_state(context) == PA_CONTEXT_READY)
        recorderOf(self).openStream();
}

// Small fragments, so that a loud sample is seen a few milliseconds after the sink played it;
// the timing is interpolated between the server's reports.
void MonitorRecorder::openStream() {
    m_stream = pa_stream_new(m_context, "monitor", &recordSpec, nullptr);
    pa_stream_set_read_callback(m_stream, onRead, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = buffer.tlength = buffer.prebuf = buffer.minreq = UINT32_MAX;
    // 5000 µs of 16-bit mono at 48 kHz is 240 samples, 480 bytes; UINT32_MAX leaves the other
    // fields to the server.
    buffer.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(5000, &recordSpec));
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
    pa_stream_connect_record(m_stream, m_source.c_str(), &buffer, flags);
}

void MonitorRecorder::onRead(pa_stream* stream, std::size_t, void* self) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0) {
        if (bytes == 0)
            break;
        recorderOf(self).take(static_cast<const std::int16_t*>(data), bytes / 2);
        pa_stream_drop(stream);
    }
}

void MonitorRecorder::take(const std::int16_t* samples, std::size_t count) {
    const std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i, ++m_samples) {
        // Full scale is 32768, so a sample of 328 is just over the loud level of 0.01.
        const float level = std::abs(static_cast<float>(samples ? samples[i] : 0) / 32768.0f);
        if (level > quietLevel)
            m_lastQuiet = m_samples + 1;
        if (level <= loudLevel)
            continue;
        // m_lastLoud is one past the last loud sample, so a new sound needs at least 2400 samples
        // since it.
        if (m_samples - m_lastLoud >= soundGap) {
            ++m_sounds;
            // The stamp is when this thread handled the chunk, which the benchmarks take as the
            // arrival time.
            m_lastArrival = std::chrono::steady_clock::now();
        }
        m_lastLoud = m_samples + 1;
    }
    m_changed.notify_all();
}

bool MonitorRecorder::waitForQuiet(std::uint64_t quietMicroseconds, int seconds) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(seconds), [&] {
        // With 200000 µs this needs 9600 samples since the last one above the quiet level;
        // m_lastQuiet never exceeds m_samples, so the difference cannot wrap.
        return microsecondsOf(m_samples - m_lastQuiet) >= quietMicroseconds;
    });
}

int MonitorRecorder::soundsBegun() {
    const std::lock_guard lock(m_mutex);
    return m_sounds;
}

std::optional<std::chrono::steady_clock::time_point> MonitorRecorder::soundArrival(int sound,
                                                                                   int seconds) {
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_for(lock, std::chrono::seconds(seconds), [&] { return m_sounds >= sound; }))
        return std::nullopt;
    // When more sounds began than asked for, m_lastArrival belongs to a later one, so nothing is
    // returned.
    return m_sounds == sound ? std::optional(m_lastArrival) : std::nullopt;
}
