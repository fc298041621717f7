/*
 * Adds one game's points to the two team totals and can undo that, each under the score file's
 * lock. runUpdateCycle reads the two lines, adds each callback's points to its line and puts the
 * new pair in place. It returns the lines before and after and the new file's stamp, and
 * takeBackGame uses that record to restore the old lines only if the file is still exactly what
 * the game wrote.
 */
#include "score_cycle.h"

#include "conversions.h"
#include "kit_error.h"

#include <QLockFile>

using namespace Qt::Literals::StringLiterals;

namespace scoreboard {
namespace {

// A line of the file that is no number: say which line of which file.
double numberOfLine(const QString& line, int number, const ScoreFile& file) {
    try {
        return kit::numberFromText(line);
    } catch (const kit::KitError& error) {
        throw kit::KitError(
            u"Строка %1 файла итогов «%2»: %3"_s.arg(number).arg(file.path(), error.message()));
    }
}

} // namespace

RecordedGame runUpdateCycle(CycleVariables variables, const std::function<double()>& team1Points,
                            const std::function<double()>& team2Points, LockTiming timing) {
    variables.fileName = kit::LooseValue(u"a.txt"_s);
    ScoreFile file(kit::textFromValue(variables.fileName), timing);
    // The lock is declared after file, so it is destroyed first, and ScoreFile's destructor frees
    // the old file only once the lock is gone.
    const auto lock = file.lock(); // held until the new file is in place

    const ScoreLines lines = file.readTwoLines();
    variables.teamTotal1 = kit::LooseValue(lines.first);
    variables.teamTotal2 = lines.second;

    const double points1 = team1Points();
    const double total1 = numberOfLine(kit::textFromValue(variables.teamTotal1), 1, file);
    variables.teamTotal1 = kit::LooseValue(kit::checkFloat(total1 + points1));

    const double points2 = team2Points();
    const double total2 = numberOfLine(variables.teamTotal2, 2, file);
    variables.teamTotal2 = kit::textFromNumber(kit::checkFloat(total2 + points2));

    const ScoreLines after{kit::textFromValue(variables.teamTotal1), variables.teamTotal2};
    const FileStamp written = file.replace(after);
    return {.path = file.path(), .before = lines, .after = after, .written = written};
}

TakeBack takeBackGame(const RecordedGame& game, LockTiming timing) {
    ScoreFile file(game.path, timing);
    if (!file.stamp())
        return TakeBack::FileChanged; // gone since the game
    const auto lock = file.lock();
    // The stamp must match and the bytes must be exactly the two lines; holdsExactly reads one
    // byte past them, so "12\n7\n3\n" fails against "12\n7\n".
    if (file.stamp() != game.written || !file.holdsExactly(game.after))
        return TakeBack::FileChanged;
    file.replace(game.before);
    return TakeBack::Done;
}

} // namespace scoreboard
