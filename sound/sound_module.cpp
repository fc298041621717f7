// The module quizkit-sound: the sound engine, with the sound server's and the sound files'
// libraries, loaded by a window once it shows.
#include "sound/sound_engine.h"

extern "C" Q_DECL_EXPORT kit::SoundEngine*
quizkitMakeSoundEngine(const kit::SoundEngineSetup& setup) {
    return kit::makeSoundEngine(setup).release();
}
