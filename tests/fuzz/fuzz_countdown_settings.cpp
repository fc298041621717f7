// The reader of the kit's settings file on any bytes, as an editor may leave it: the players'
// times are whole seconds from 1 to 600 whatever it holds, and every note says something.
#include "board/countdown_settings.h"
#include "fuzz_input.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

bool inRange(std::chrono::seconds time) {
    return time.count() >= 1 && time.count() <= 600;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quizkit.conf"));
    fuzz::Input input(data, size);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input.rest()) < 0)
        fuzz::broken("the settings file could not be written");
    file.close();
    const board::CountdownSettings read = board::readCountdownSettings(path);
    if (!inRange(read.times.first) || !inRange(read.times.second))
        fuzz::broken("a player's time outside 1 to 600 seconds");
    for (const QString& note : read.notes)
        if (note.trimmed().isEmpty())
            fuzz::broken("an empty note");
    return 0;
}
