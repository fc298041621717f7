// What a recording of the sound server holds: recording_check FILE [CHECK], FILE being raw
// signed 16-bit little-endian mono at 48 kHz (parec --raw --format=s16le --rate=48000
// --channels=1). It prints each sound found: where it starts, how long it is, its pitch at its
// start and at its end, its loudness, and which of the kit's cues it is by that pitch. CHECK:
//   --expect CUE,CUE,...   exactly these sounds, in this order: a cue's key (right, wrong, score,
//                          time, button, repeat, win), or FIRST>SECOND for one sound that starts
//                          as FIRST and ends as SECOND, shorter than both in full (FIRST cut short
//                          by SECOND)
//   --expect-pitch HZ,...  exactly these sounds, each at this pitch (within 1 %)
//   --settled N            exactly N sounds, the last ended at least 0.3 s before the recording
//                          did (exit 3 where not yet: a test waits for it)
// Exit status 0 when the check holds, 1 when it does not, 2 for a wrong command line.
#include "sound/kit_sounds.h"
#include "sound_analysis.h"

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using sound_test::FoundSound;

namespace {

constexpr int rate = 48000;

std::vector<float> readRecording(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(static_cast<std::size_t>(bytes.size() / 2));
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<float>(static_cast<std::int16_t>(raw[2 * i] | raw[2 * i + 1] << 8)) /
            32768.0f;
    return samples;
}

// A cue's sound as a recording shows it, measured alike on the kit's own sound: its pitch at
// its start and at its end, which differ where the sound goes from note to note («победа» starts
// on G4 and ends on C5).
struct CueHeard {
    kit::Cue cue;
    double startPitch;
    double endPitch;
};

std::vector<CueHeard> measureKitCues() {
    std::vector<CueHeard> heard;
    for (const kit::Cue cue : kit::allCues) {
        std::vector<float> recorded(rate / 2); // half a second of silence before and after
        const std::vector<float> left = sound_test::channelOf(kit::kitSound(cue), 0);
        recorded.insert(recorded.end(), left.begin(), left.end());
        recorded.resize(recorded.size() + rate / 2);
        const std::vector<FoundSound> found = sound_test::findSounds(recorded, rate);
        if (!found.empty())
            heard.push_back({cue, found.front().pitch, found.front().endPitch});
    }
    return heard;
}

// The kit's cue whose sound starts (or ends) at this pitch, within 3 %; "?" for none.
QString nameAt(double pitch, double CueHeard::*where) {
    static const std::vector<CueHeard> kitCues = measureKitCues();
    for (const CueHeard& heard : kitCues)
        if (std::abs(pitch - heard.*where) < heard.*where * 0.03)
            return kit::cueKey(heard.cue);
    return u"?"_s;
}

// What the sound is called in --expect: "right", or "time>right" where it starts as one cue and
// ends as another.
QString nameOf(const FoundSound& sound) {
    const QString first = nameAt(sound.pitch, &CueHeard::startPitch);
    const QString last = nameAt(sound.endPitch, &CueHeard::endPitch);
    return first == last ? first : first + u'>' + last;
}

void print(const std::vector<FoundSound>& sounds, double seconds) {
    std::printf("recording of %.3f s, %zu sound(s)\n", seconds, sounds.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const FoundSound& s = sounds[i];
        std::printf("sound %zu: at %.3f s, %.3f s long, %.1f Hz at its start, %.1f Hz at its "
                    "end, %.1f dBFS: %s\n",
                    i + 1, s.onset, s.length, s.pitch, s.endPitch, s.rmsDecibels,
                    qPrintable(nameOf(s)));
    }
}

double fullLength(const QString& key) {
    for (const kit::Cue cue : kit::allCues)
        if (kit::cueKey(cue) == key)
            return kit::clipSeconds(kit::kitSound(cue));
    return 0.0;
}

bool expectCues(const std::vector<FoundSound>& sounds, const QStringList& expected) {
    bool good = std::ssize(sounds) == expected.size();
    for (std::size_t i = 0; good && i < sounds.size(); ++i) {
        good = nameOf(sounds[i]) == expected[static_cast<qsizetype>(i)];
        const QStringList parts = expected[static_cast<qsizetype>(i)].split(u'>');
        if (good && parts.size() == 2) // the first was cut short, not played to its end
            good = sounds[i].length < fullLength(parts[0]) + fullLength(parts[1]) - 0.2;
    }
    if (!good)
        std::printf("FAIL: expected the sounds %s\n", qPrintable(expected.join(u',')));
    return good;
}

bool expectPitches(const std::vector<FoundSound>& sounds, const QStringList& expected) {
    bool good = std::ssize(sounds) == expected.size();
    for (std::size_t i = 0; good && i < sounds.size(); ++i) {
        const double pitch = expected[static_cast<qsizetype>(i)].toDouble();
        good = std::abs(sounds[i].pitch - pitch) < pitch * 0.01;
    }
    if (!good)
        std::printf("FAIL: expected sounds at %s Hz\n", qPrintable(expected.join(u',')));
    return good;
}

bool settled(const std::vector<FoundSound>& sounds, qsizetype count, double seconds) {
    return std::ssize(sounds) == count &&
           (count == 0 || sounds.back().onset + sounds.back().length + 0.3 <= seconds);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: recording_check FILE [--expect CUES | --expect-pitch HZ | "
                             "--settled N]\n");
        return 2;
    }
    const std::vector<float> samples = readRecording(argv[1]);
    const double seconds = static_cast<double>(samples.size()) / rate;
    const std::vector<FoundSound> sounds = sound_test::findSounds(samples, rate);
    const QString check = argc == 4 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString value = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (check == u"--settled"_s)
        return settled(sounds, value.toLongLong(), seconds) ? 0 : 3;
    print(sounds, seconds);
    if (check == u"--expect"_s)
        return expectCues(sounds, value.split(u',')) ? 0 : 1;
    if (check == u"--expect-pitch"_s)
        return expectPitches(sounds, value.split(u',')) ? 0 : 1;
    return check.isEmpty() ? 0 : 2;
}
