#pragma once

#include "sound/clip.h"
#include "sound/cue.h"
#include "sound/server_state.h"
#include "sound/sound_engine.h"

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <pulse/mainloop-api.h>

struct pa_context;
struct pa_proplist;
struct pa_stream;
struct pa_threaded_mainloop;

namespace kit {

// One playback stream to the desktop's sound server (PulseAudio, or PipeWire's PulseAudio
// service), kept open on a thread of its own. Nothing here waits for the server: play() and
// stop() only leave a word for the sound thread, and the destructor ends the thread without a
// goodbye to the server. A connection that fails, is refused or is not answered within a few
// seconds is tried again every few seconds, so a server that comes back later is used.
class PulseOutput {
public:
    struct Callbacks {
        // Run once on the sound thread before the first connection: the sounds to play.
        std::function<CueClips()> load;
        // Run on the sound thread whenever the state changes; server is the server's name and
        // version once Ready.
        std::function<void(ServerState state, const QString& server)> stateChanged;
    };

    PulseOutput(StreamNames names, Callbacks callbacks);
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Starts the sound thread; false where it cannot be made (then nothing ever sounds).
    bool start();
    // The cue's sound from its start, cutting short whatever plays. From any thread.
    void play(Cue cue);
    // Whatever plays ends now. From any thread.
    void stop();

private:
    static void onStart(pa_mainloop_api* api, void* self);
    static void onWake(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags,
                       void* self);
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, std::size_t bytes, void* self);
    static void onTimer(pa_mainloop_api* api, pa_time_event* event, const struct timeval* tv,
                        void* self);

    void connect();
    void openStream();
    void giveUp(ServerState state);
    void dropConnection();
    void setTimer(double seconds);
    void report(ServerState state);
    void runCommand(int command);
    void writeSome(std::size_t bytes);
    std::size_t roomInBuffer() const;
    pa_proplist* properties() const;
    void wake();

    StreamNames m_names;
    Callbacks m_callbacks;
    pa_threaded_mainloop* m_mainloop = nullptr;
    pa_mainloop_api* m_api = nullptr;
    int m_wakeFd = -1;
    pa_io_event* m_wakeEvent = nullptr;
    std::atomic<int> m_command;

    // Only the sound thread touches what follows, once started.
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_time_event* m_timer = nullptr;
    std::array<std::vector<std::int16_t>, allCues.size()> m_sounds; // in the stream's format
    const std::vector<std::int16_t>* m_playing = nullptr;
    std::size_t m_playedBytes = 0;
    ServerState m_state = ServerState::Connecting;
    bool m_wasReady = false;
    QString m_server;
};

} // namespace kit
