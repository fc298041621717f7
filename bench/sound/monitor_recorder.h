#pragma once

// The sink's monitor read on a thread of its own, for the sound benchmark: when the first loud
// sample of a new sound arrives from the sink.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

class MonitorRecorder {
public:
    // Records `source` (such as "quiz.monitor") as 48 kHz mono 16-bit samples.
    explicit MonitorRecorder(std::string source);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    // Connects and waits until samples arrive; false after `seconds` without.
    bool start(int seconds);
    // Waits until the monitor has been quiet for `quietMicroseconds`.
    bool waitForQuiet(std::uint64_t quietMicroseconds, int seconds);
    // How many sounds have begun so far: a loud sample (over -40 dBFS) after 50 ms without one.
    int soundsBegun();
    // When the first loud sample of sound number `sound` (counted as soundsBegun) arrived here,
    // waiting up to `seconds` for it.
    std::optional<std::chrono::steady_clock::time_point> soundArrival(int sound, int seconds);

private:
    static void onContextState(pa_context* context, void* self);
    static void onRead(pa_stream* stream, std::size_t bytes, void* self);
    void openStream();
    void take(const std::int16_t* samples, std::size_t count);

    std::string m_source;
    pa_threaded_mainloop* m_mainloop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint64_t m_samples = 0;   // read so far
    std::uint64_t m_lastQuiet = 0; // index after the last sample above the quiet level
    std::uint64_t m_lastLoud = 0;  // index after the last loud sample
    int m_sounds = 0;
    std::chrono::steady_clock::time_point m_lastArrival; // of the latest sound's first loud sample
};
