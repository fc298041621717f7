#include "totals/score_cycle.h"

#include "forms/conversions.h"
#include "messages/kit_error.h"
#include "totals/file_errors.h"

#include <QLockFile>

using namespace Qt::Literals::StringLiterals;

namespace totals {
namespace {

// A line of the file that is no number: say which line of which file.
double numberOfLine(const QString& line, int number, const ScoreFile& file) {
    try {
        return kit::numberFromText(line);
    } catch (const kit::KitError& error) {
        throw kit::KitError(u"Строка %1 файла итогов %2: %3"_s.arg(number).arg(
            quotedPath(file.path()), error.message()));
    }
}

// Tells `ahead` of the write about to replace `before` with `after` in `file`.
void announce(const WriteAhead& ahead, const ScoreFile& file, const ScoreLines& before,
              const ScoreLines& after) {
    if (ahead)
        ahead({.path = file.path(),
               .before = before,
               .after = after,
               .replaced = file.stamp().value_or(FileStamp{})});
}

// Whether `now` is the very file `then` was, its content not written since: every write of the
// kit puts a new file in place, and an edit in place changes the time of the last change. A
// change of its permissions alone (which changes the status time) is no write.
bool sameFileUnwritten(const FileStamp& now, const FileStamp& then) {
    return now.device == then.device && now.inode == then.inode &&
           now.modifiedNs == then.modifiedNs && now.size == then.size;
}

} // namespace

CycleResult runUpdateCycle(const std::function<double()>& team1Points,
                           const std::function<double()>& team2Points, LockTiming timing,
                           WhenMissing whenMissing, const WriteAhead& ahead) {
    ScoreFile file(scoreFileName.toString(), timing);
    const auto lock = file.lock(whenMissing); // held until the new file is in place

    // Each sum is judged by the floating-point flags of its own addition, once its two numbers
    // are read: not by what earlier code left raised (a dialog on a desktop does), whatever gives
    // the points.
    const ScoreLines lines = file.readTwoLines();
    const double points1 = team1Points();
    const double total1 = numberOfLine(lines.first, 1, file);
    kit::clearFloatFlags();
    const kit::LooseValue teamTotal1(kit::checkFloat(total1 + points1));

    const double points2 = team2Points();
    const double total2 = numberOfLine(lines.second, 2, file);
    kit::clearFloatFlags();
    const QString teamTotal2 = kit::textFromNumber(kit::checkFloat(total2 + points2));

    const ScoreLines after{kit::textFromValue(teamTotal1), teamTotal2};
    announce(ahead, file, lines, after);
    const FileStamp written = file.replace(after);
    return {.game = {.path = file.path(), .before = lines, .after = after, .written = written},
            .teamTotal1 = teamTotal1,
            .teamTotal2 = teamTotal2};
}

NewShow startNewShow(LockTiming timing, const WriteAhead& ahead) {
    ScoreFile file(scoreFileName.toString(), timing);
    const auto lock = file.lock(WhenMissing::Create);
    const ScoreLines zeros{u"0"_s, u"0"_s};
    if (file.created())
        return {.reset = std::nullopt, .path = file.path()};
    std::optional<ScoreLines> before;
    try {
        before = file.readTwoLines();
    } catch (const kit::KitError&) {
        // Lines that cannot be read are what a new show replaces; anything that is no file
        // to replace is refused again by replace().
    }
    if (before)
        announce(ahead, file, *before, zeros);
    const FileStamp written = file.replace(zeros);
    if (!before)
        return {.reset = std::nullopt, .path = file.path()};
    return {.reset =
                RecordedGame{
                    .path = file.path(), .before = *before, .after = zeros, .written = written},
            .path = file.path()};
}

TakenBack takeBackGame(const RecordedGame& game, LockTiming timing, const WriteAhead& ahead) {
    ScoreFile file(game.path, timing);
    if (!file.stamp())
        return {.outcome = TakeBack::FileChanged, .written = {}}; // gone since the game
    const auto lock = file.lock();
    if (file.stamp() != game.written || !file.holdsExactly(game.after))
        return {.outcome = TakeBack::FileChanged, .written = {}};
    announce(ahead, file, game.after, game.before);
    return {.outcome = TakeBack::Done, .written = file.replace(game.before)};
}

WriteFound findWrite(const PlannedWrite& write, LockTiming timing) {
    ScoreFile file(write.path, timing);
    if (!file.stamp())
        return {.landing = Landing::Unknown, .written = {}};
    const auto lock = file.lock();
    const std::optional<FileStamp> now = file.stamp();
    if (now && sameFileUnwritten(*now, write.replaced) && file.holdsExactly(write.before))
        return {.landing = Landing::NotLanded, .written = {}};
    if (file.holdsExactly(write.after))
        return {.landing = Landing::Landed, .written = now.value_or(FileStamp{})};
    return {.landing = Landing::Unknown, .written = {}};
}

} // namespace totals
