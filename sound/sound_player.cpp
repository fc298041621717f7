#include "sound/sound_player.h"

#include "sound/sound_help.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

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
    const SoundEngineSetup setup{
        .names = {m_applicationName, m_iconName},
        .hostFolder = m_folder,
        .stateChanged =
            [this](ServerState state, const QString& server) {
                QMetaObject::invokeMethod(
                    this, [this, state, server] { setServerState(state, server); },
                    Qt::QueuedConnection);
            },
        .soundsChosen =
            [this](const HostSoundChoices& choices) {
                QMetaObject::invokeMethod(
                    this, [this, choices] { setHostSounds(choices); }, Qt::QueuedConnection);
            },
    };
    const MakeSoundEngine make = loadSoundModule();
    if (!make)
        return;
    m_engine.reset(make(setup));
    if (!m_engine->start()) {
        m_engine.reset();
        setServerState(ServerState::NoServer, {});
    }
}

// The sound engine's maker, from the module beside the program; null (and the help says why)
// where it cannot be loaded.
MakeSoundEngine SoundPlayer::loadSoundModule() {
    QLibrary module(QCoreApplication::applicationDirPath() + u'/' +
                    QString::fromLatin1(soundModuleFile));
    const auto make = reinterpret_cast<MakeSoundEngine>(module.resolve(makeSoundEngineEntry));
    if (!make)
        setServerState(ServerState::NoEngine, QDir::toNativeSeparators(module.fileName()));
    return make; // the module stays loaded for the rest of the program's life
}

void SoundPlayer::play(Cue cue) {
    if (m_muted)
        return;
    if (m_engine)
        m_engine->play(cue);
    Q_EMIT played(cue);
}

void SoundPlayer::setMuted(bool muted) {
    if (muted == m_muted)
        return;
    m_muted = muted;
    if (muted && m_engine)
        m_engine->stop();
    Q_EMIT statusChanged();
}

QStringList SoundPlayer::helpLines() const {
    return soundHelpLines({m_state, m_server, m_muted, m_loaded, m_folder, m_hostSounds, m_cues});
}

void SoundPlayer::setServerState(ServerState state, const QString& server) {
    m_state = state;
    m_server = server;
    Q_EMIT statusChanged();
}

void SoundPlayer::setHostSounds(const HostSoundChoices& sounds) {
    m_hostSounds = sounds;
    m_loaded = true;
    Q_EMIT statusChanged();
}

} // namespace kit
