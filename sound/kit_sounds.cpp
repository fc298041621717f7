/*
 * Loads a cue's built-in sound from the Qt resources by its key and decodes it into the stream's
 * format.
 */
#include "sound/kit_sounds.h"

#include "sound/sound_decoding.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace kit {

Clip kitSound(Cue cue) {
    QFile resource(u":/sounds/"_s + cueKey(cue) + u".flac"_s);
    // Either failure ends the program through qFatal, so a return always carries a decoded clip.
    if (!resource.open(QIODevice::ReadOnly))
        qFatal("The kit's own sound %s is missing from its resources", qPrintable(cueKey(cue)));
    DecodedSound sound = decodeSoundBytes(resource.readAll());
    if (!sound.refusal.isEmpty())
        qFatal("The kit's own sound %s cannot be decoded", qPrintable(cueKey(cue)));
    return std::move(sound.clip);
}

} // namespace kit
