// The readers of the kit's settings file on any bytes, as an editor may leave it: the players'
// times are whole seconds from 1 to 600, the names of the show are lines the hall can show and
// the final game's goal is a whole number of points from 1 to 10000, whatever it holds, and
// every note says something, F1's of the lines no program reads too.
#include "board/countdown_settings.h"
#include "fuzz_input.h"
#include "settings/final_settings.h"
#include "settings/show_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace {

bool inRange(std::chrono::seconds time) {
    return time.count() >= 1 && time.count() <= 600;
}

bool showable(const QString& name, int longest) {
    const auto control = [](QChar c) { return c.category() == QChar::Other_Control; };
    return !name.isEmpty() && name.size() <= longest && name == name.trimmed() &&
           std::ranges::none_of(name, control);
}

void checkNotes(const QStringList& notes) {
    for (const QString& note : notes)
        if (note.trimmed().isEmpty())
            fuzz::broken("an empty note");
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
    const board::CountdownSettings times = board::readCountdownSettings(path);
    if (!inRange(times.times.first) || !inRange(times.times.second))
        fuzz::broken("a player's time outside 1 to 600 seconds");
    checkNotes(times.notes);
    const kit::ShowSettings show = kit::readShowSettings(path);
    if (!showable(show.names.show, kit::longestShowName) ||
        !showable(show.names.team1, kit::longestTeamName) ||
        !showable(show.names.team2, kit::longestTeamName))
        fuzz::broken("a name the hall cannot show");
    checkNotes(show.notes);
    const kit::FinalSettings final = kit::readFinalSettings(path);
    if (final.goal < kit::smallestGoal || final.goal > kit::largestGoal)
        fuzz::broken("a goal outside 1 to 10000 points");
    checkNotes(final.notes);
    checkNotes(kit::settingsFileNotes(path));
    return 0;
}
