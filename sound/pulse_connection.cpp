// The part of PulseOutput that keeps a connection to the server: connecting, opening the
// stream, noticing a server that never answers or goes away, and trying again later.
#include "sound/pulse_output.h"

#include <pulse/pulseaudio.h>

namespace kit {

namespace {

constexpr double answerSeconds = 3.0; // a server that has not opened the stream by then is dead
constexpr double retrySeconds = 3.0;  // between attempts, while there is no server
constexpr pa_usec_t targetLatency = 20 * PA_USEC_PER_MSEC;
constexpr pa_sample_spec streamSpec{PA_SAMPLE_S16LE, streamRate, streamChannels};

PulseOutput& outputOf(void* self) {
    return *static_cast<PulseOutput*>(self);
}

QString serverText(const pa_server_info* info) {
    return QString::fromUtf8(info->server_name) + u' ' + QString::fromUtf8(info->server_version);
}

} // namespace

void PulseOutput::connect() {
    pa_proplist* names = properties();
    m_context = pa_context_new_with_proplist(m_api, nullptr, names);
    pa_proplist_free(names);
    pa_context_set_state_callback(m_context, onContextState, this);
    // Never start a server of our own: without one the program is silent, not slower.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return giveUp(m_wasReady ? ServerState::Lost : ServerState::NoServer);
    setTimer(answerSeconds);
}

void PulseOutput::onContextState(pa_context* context, void* self) {
    PulseOutput& output = outputOf(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output.openStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        output.giveUp(output.m_wasReady ? ServerState::Lost : ServerState::NoServer);
        break;
    default:
        break;
    }
}

void PulseOutput::openStream() {
    pa_operation_unref(pa_context_get_server_info(
        m_context,
        [](pa_context*, const pa_server_info* info, void* self) {
            if (info)
                outputOf(self).m_server = serverText(info);
        },
        this));
    pa_proplist* names = properties();
    m_stream =
        pa_stream_new_with_proplist(m_context, "Звуки викторины", &streamSpec, nullptr, names);
    pa_proplist_free(names);
    if (!m_stream)
        return giveUp(ServerState::Lost);
    pa_stream_set_state_callback(m_stream, onStreamState, this);
    pa_stream_set_write_callback(m_stream, onWritable, this);
    // A short buffer, so that a cue is heard within a few tens of milliseconds; the server's
    // own choice for the rest.
    pa_buffer_attr buffer{};
    buffer.maxlength = buffer.prebuf = buffer.minreq = buffer.fragsize = UINT32_MAX;
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(targetLatency, &streamSpec));
    if (pa_stream_connect_playback(m_stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0)
        giveUp(ServerState::Lost);
}

void PulseOutput::onStreamState(pa_stream* stream, void* self) {
    PulseOutput& output = outputOf(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        output.m_wasReady = true;
        output.m_api->time_restart(output.m_timer, nullptr); // no longer waiting for an answer
        output.report(ServerState::Ready);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        output.giveUp(ServerState::Lost);
        break;
    default:
        break;
    }
}

// The connection has failed, been refused or not been answered: the sound is off until the
// next attempt, a few seconds from now.
void PulseOutput::giveUp(ServerState state) {
    dropConnection();
    report(state);
    setTimer(retrySeconds);
}

void PulseOutput::dropConnection() {
    m_playing = nullptr;
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
}

// One timer serves both waits: for an answer while connecting, and before the next attempt.
void PulseOutput::setTimer(double seconds) {
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, static_cast<pa_usec_t>(seconds * PA_USEC_PER_SEC));
    if (m_timer)
        m_api->time_restart(m_timer, &when);
    else
        m_timer = m_api->time_new(m_api, &when, onTimer, this);
}

void PulseOutput::onTimer(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* self) {
    PulseOutput& output = outputOf(self);
    api->time_restart(event, nullptr);
    if (output.m_context) // still not answered
        output.giveUp(ServerState::NotAnswering);
    else
        output.connect();
}

void PulseOutput::report(ServerState state) {
    if (state == m_state)
        return;
    m_state = state;
    m_callbacks.stateChanged(state, m_server);
}

pa_proplist* PulseOutput::properties() const {
    pa_proplist* names = pa_proplist_new();
    pa_proplist_sets(names, PA_PROP_APPLICATION_NAME, m_names.application.toUtf8().constData());
    pa_proplist_sets(names, PA_PROP_APPLICATION_ICON_NAME, m_names.icon.toUtf8().constData());
    pa_proplist_sets(names, PA_PROP_APPLICATION_ID, m_names.icon.toUtf8().constData());
    pa_proplist_sets(names, PA_PROP_MEDIA_ROLE, "event");
    return names;
}

} // namespace kit
