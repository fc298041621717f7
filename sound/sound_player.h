#pragma once

#include "sound/cue.h"
#include "sound/server_state.h"
#include "sound/sound_engine.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <memory>
#include <span>
#include <vector>

namespace kit {

// A window's sounds: the cue of each action of the host, through the desktop's sound server.
// Nothing here ever waits: the sounds are read and the server is reached on a thread of the
// player's own, and without a server (or with one that fails) the program works as it would
// without sound, and says so in its help.
class SoundPlayer : public QObject {
    Q_OBJECT

public:
    // applicationName and iconName are what the desktop's mixer shows for the program.
    explicit SoundPlayer(QString applicationName, QString iconName, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Reads the sounds and connects to the sound server in the background; returns at once.
    void start();
    // The cue's sound, at once, cutting short a sound that still plays; nothing when muted.
    void play(Cue cue);
    // Muting also ends a sound that plays.
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }
    // Where the stream to the sound server stands: Ready when a cue is heard now.
    ServerState serverState() const { return m_state; }
    // Whether the sounds have been read (the host's files among them).
    bool isLoaded() const { return m_loaded; }
    // The cues the program plays, which the help names: all of them unless set.
    void setCues(std::span<const Cue> cues) { m_cues.assign(cues.begin(), cues.end()); }
    // What the help (F1) says of the sound, in Russian: on or off and why, the host's files
    // that play and those passed over with their reasons, and where such files go.
    QStringList helpLines() const;

Q_SIGNALS:
    // A cue went to the sound thread: every play() while not muted, with or without a server,
    // so that a test sees which cue an action gave.
    void played(kit::Cue cue);
    // What helpLines() says has changed: connected, lost, muted, the sounds read, …
    void statusChanged();

private:
    MakeSoundEngine loadSoundModule();
    void setServerState(ServerState state, const QString& server);
    void setHostSounds(const HostSoundChoices& sounds);

    QString m_applicationName;
    QString m_iconName;
    QString m_folder;
    std::unique_ptr<SoundEngine> m_engine;
    ServerState m_state = ServerState::Connecting;
    QString m_server;
    bool m_muted = false;
    bool m_loaded = false;
    bool m_started = false;
    HostSoundChoices m_hostSounds;
    std::vector<Cue> m_cues{allCues.begin(), allCues.end()};
};

} // namespace kit
