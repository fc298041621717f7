#pragma once

#include "sound/host_sounds.h"
#include "sound/server_state.h"

#include <QStringList>
#include <array>
#include <vector>

namespace kit {

// All that the help says of the sound.
struct SoundReport {
    ServerState state;
    QString server; // its name and version, once Ready; the module's path where it is missing
    bool muted;
    bool loaded; // the sounds have been read
    QString folder;
    std::array<HostSound, allCues.size()> hostSounds; // by cueIndex
    std::vector<Cue> cues; // those the program plays, which the help names
};

// The help's lines on sound, in Russian: whether it is on and why not, then for each cue the
// host's file that plays or that the kit's own sound plays, each host's file passed over and
// why, and where the host's own files go.
QStringList soundHelpLines(const SoundReport& report);

} // namespace kit
