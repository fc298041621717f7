#pragma once

#include "sound/clip.h"
#include "sound/cue.h"

namespace kit {

// The kit's own sound for the cue, made with the kit (data/sounds/make_sounds.cpp) and carried
// in its resources, in the stream's format.
Clip kitSound(Cue cue);

} // namespace kit
