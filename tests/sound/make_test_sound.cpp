// Writes a sound file of sines for the end-to-end tests of a host's own sounds:
//   make_test_sound PATH RATE SECONDS FREQUENCY [FREQUENCY...]
// one frequency (Hz) per channel, in the format PATH's extension names (.wav, .flac, .ogg, .mp3).
#include "test_sounds.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_test_sound PATH RATE SECONDS FREQUENCY [FREQUENCY...]\n");
        return 2;
    }
    std::vector<double> frequencies;
    for (int i = 4; i < argc; ++i)
        frequencies.push_back(std::atof(argv[i]));
    const bool written = sound_test::writeTone(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]),
                                               frequencies, std::atof(argv[3]));
    if (!written)
        std::fprintf(stderr, "make_test_sound: cannot write %s\n", argv[1]);
    return written ? 0 : 1;
}
