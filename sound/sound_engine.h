#pragma once

#include "sound/cue.h"
#include "sound/host_sounds.h"
#include "sound/server_state.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace kit {

// How a desktop's mixer names the stream: the program's name and its icon's name (also taken as
// the application's id, since the kit's desktop entries are named as its icons).
struct StreamNames {
    QString application;
    QString icon;
};

// Which sound each cue has: the host's own file or the kit's own, with the files passed over;
// without their samples.
using HostSoundChoices = std::array<HostSound, allCues.size()>;

// What a window's sound player gives the sound engine. The callbacks run on the sound thread.
struct SoundEngineSetup {
    StreamNames names;
    QString hostFolder; // where the host's own sounds are looked for
    std::function<void(ServerState state, const QString& server)> stateChanged;
    std::function<void(const HostSoundChoices& choices)> soundsChosen;
};

// The sound engine: the sounds read (the kit's own and the host's) and played through the
// desktop's sound server on a thread of its own. It lives in a module of the kit's own,
// quizkit-sound, beside the programs, which a window loads once it shows: the sound server's
// and the sound files' libraries (and all of theirs) are never loaded before a program's
// first frame.
class SoundEngine {
public:
    virtual ~SoundEngine() = default;
    // Starts the sound thread; false where it cannot be made (then nothing ever sounds).
    virtual bool start() = 0;
    // The cue's sound from its start, cutting short whatever plays; returns at once.
    virtual void play(Cue cue) = 0;
    // Whatever plays ends now; returns at once.
    virtual void stop() = 0;
};

// The module's one entry: makes an engine (never null).
using MakeSoundEngine = SoundEngine* (*)(const SoundEngineSetup& setup);
inline constexpr char makeSoundEngineEntry[] = "quizkitMakeSoundEngine";
// The module's file, beside the programs.
inline constexpr char soundModuleFile[] = "quizkit-sound.so";

// The engine itself, for the tests that link it rather than load it.
std::unique_ptr<SoundEngine> makeSoundEngine(const SoundEngineSetup& setup);

} // namespace kit
