#include "sound/sound_engine.h"

#include "sound/kit_sounds.h"
#include "sound/pulse_output.h"

namespace kit {
namespace {

// Each cue's sound: the host's own file where one can be used, else the kit's own. The host's
// choices, without their samples, are told to the player for its help.
CueClips loadSounds(const SoundEngineSetup& setup) {
    CueClips clips;
    HostSoundChoices choices;
    for (const Cue cue : allCues) {
        HostSound& sound = choices[cueIndex(cue)];
        sound = chooseHostSound(setup.hostFolder, cue);
        clips[cueIndex(cue)] = sound.file.isEmpty() ? kitSound(cue) : std::move(sound.clip);
        sound.clip = {};
    }
    if (setup.soundsChosen)
        setup.soundsChosen(choices);
    return clips;
}

class PulseEngine : public SoundEngine {
public:
    explicit PulseEngine(SoundEngineSetup setup)
        : m_setup(std::move(setup))
        , m_output(m_setup.names, {[this] { return loadSounds(m_setup); },
                                   [this](ServerState state, const QString& server) {
                                       if (m_setup.stateChanged)
                                           m_setup.stateChanged(state, server);
                                   }}) {}

    bool start() override { return m_output.start(); }
    void play(Cue cue) override { m_output.play(cue); }
    void stop() override { m_output.stop(); }

private:
    SoundEngineSetup m_setup;
    PulseOutput m_output; // its thread ends before the setup it uses goes
};

} // namespace

std::unique_ptr<SoundEngine> makeSoundEngine(const SoundEngineSetup& setup) {
    return std::make_unique<PulseEngine>(setup);
}

} // namespace kit
