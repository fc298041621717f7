#pragma once

namespace kit {

// Where the sound stream stands with the desktop's sound server.
enum class ServerState {
    Connecting,   // the first attempt has not ended yet
    Ready,        // the stream is open: a cue is heard at once
    NoServer,     // nothing answers at the server's address
    NotAnswering, // something takes the connection but never answers it
    Lost,         // the server went away after the stream was open
    NoEngine,     // the kit's sound module could not be loaded: nothing can sound
};

} // namespace kit
