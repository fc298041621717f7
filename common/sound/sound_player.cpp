#include "common/sound/sound_player.h"

#include "common/sound/kit_sounds.h"
#include "common/sound/pulse_output.h"
#include "common/sound/sound_help.h"

namespace kit {

SoundPlayer::SoundPlayer(QString applicationName, QString iconName, QObject* parent)
    : QObject(parent)
    , m_applicationName(std::move(applicationName))
    , m_iconName(std::move(iconName))
    , m_folder(hostSoundsFolder()) {}

// The sound thread ends in the output's destructor, before this object stops taking events:
// nothing it posts can reach a player that is gone.
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::start() {
    if (m_started)
        return;
    m_started = true;
    PulseOutput::Callbacks callbacks{
        [this] { return loadSounds(); },
        [this](ServerState state, const QString& server) {
            QMetaObject::invokeMethod(
                this, [this, state, server] { setServerState(state, server); },
                Qt::QueuedConnection);
        }};
    m_output = std::make_unique<PulseOutput>(StreamNames{m_applicationName, m_iconName},
                                             std::move(callbacks));
    if (!m_output->start()) {
        m_output.reset();
        setServerState(ServerState::NoServer, {});
    }
}

void SoundPlayer::play(Cue cue) {
    if (m_muted)
        return;
    if (m_output)
        m_output->play(cue);
    Q_EMIT played(cue);
}

void SoundPlayer::setMuted(bool muted) {
    if (muted == m_muted)
        return;
    m_muted = muted;
    if (muted && m_output)
        m_output->stop();
    Q_EMIT statusChanged();
}

QStringList SoundPlayer::helpLines() const {
    return soundHelpLines({m_state, m_server, m_muted, m_loaded, m_folder, m_hostSounds});
}

// Each cue's sound: the host's own file where one can be used, else the kit's own. The host's
// choices, without their samples, go to the window's thread for the help.
CueClips SoundPlayer::loadSounds() {
    CueClips clips;
    std::array<HostSound, allCues.size()> sounds;
    for (const Cue cue : allCues) {
        HostSound& sound = sounds[cueIndex(cue)];
        sound = chooseHostSound(m_folder, cue);
        clips[cueIndex(cue)] = sound.file.isEmpty() ? kitSound(cue) : std::move(sound.clip);
        sound.clip = {};
    }
    QMetaObject::invokeMethod(
        this, [this, sounds] { setHostSounds(sounds); }, Qt::QueuedConnection);
    return clips;
}

void SoundPlayer::setServerState(ServerState state, const QString& server) {
    m_state = state;
    m_server = server;
    Q_EMIT statusChanged();
}

void SoundPlayer::setHostSounds(const std::array<HostSound, allCues.size()>& sounds) {
    m_hostSounds = sounds;
    m_loaded = true;
    Q_EMIT statusChanged();
}

} // namespace kit
