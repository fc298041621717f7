// A scoreboard without a window, for the tests that need real processes: it runs the very
// update cycle of the scoreboards on "a.txt" in its working directory.
//
//   score_writer add <points1> <points2> <count>   adds the points <count> times
//   score_writer add-until <file> <points1> <points2>  adds the points until <file> exists;
//                                                  prints how many times it added them
//   score_writer hold <milliseconds>               takes the lock, says "locked", holds it
//   score_writer take-back <count> <pause ms>      adds 100 and 200, pauses, then takes that game
//                                                  back, <count> times; prints how many games
//                                                  stayed because another program wrote meanwhile
//   score_writer games <count>                     adds 1 and 2 <count> times, printing the first
//                                                  team's new total after each game
//   score_writer new-shows <count> <pause ms>      starts a new show (0 and 0) <count> times
//   score_writer yes-at <file> <points1> <points2> says "ready", waits until <file> exists, then
//                                                  records the game as «Да» to a new show does
//
// A failing update prints its message on stderr and exits with 1.

#include "forms/conversions.h"
#include "messages/kit_error.h"
#include "totals/score_cycle.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QThread>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int add(double points1, double points2, int count) {
    for (int update = 0; update < count; ++update)
        totals::runUpdateCycle([=] { return points1; }, [=] { return points2; });
    return 0;
}

int addUntil(const QString& stop, double points1, double points2) {
    int count = 0;
    for (; !QFile::exists(stop); ++count)
        totals::runUpdateCycle([=] { return points1; }, [=] { return points2; });
    std::printf("%d\n", count);
    return 0;
}

int takeBack(int count, int pauseMs) {
    int stayed = 0;
    for (int game = 0; game < count; ++game) {
        const totals::RecordedGame recorded =
            totals::runUpdateCycle([] { return 100.0; }, [] { return 200.0; }).game;
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        if (totals::takeBackGame(recorded).outcome == totals::TakeBack::FileChanged)
            ++stayed;
    }
    std::printf("%d\n", stayed);
    return 0;
}

int games(int count) {
    for (int game = 0; game < count; ++game) {
        const totals::CycleResult result =
            totals::runUpdateCycle([] { return 1.0; }, [] { return 2.0; });
        std::printf("%s\n", qPrintable(result.game.after.first));
    }
    return 0;
}

int newShows(int count, int pauseMs) {
    for (int show = 0; show < count; ++show) {
        totals::startNewShow();
        QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
    return 0;
}

// Many of these started at once answer «Да» at one moment: when the file appears.
int yesAt(const QString& go, double points1, double points2) {
    std::puts("ready");
    std::fflush(stdout);
    while (!QFile::exists(go))
        QThread::usleep(200);
    totals::runUpdateCycle([=] { return points1; }, [=] { return points2; }, {},
                           totals::WhenMissing::Create);
    return 0;
}

int hold(int milliseconds) {
    const auto lock = totals::ScoreFile(u"a.txt"_s).lock();
    std::puts("locked");
    std::fflush(stdout);
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 5 && args[1] == u"add"_s)
            return add(kit::numberFromText(args[2]), kit::numberFromText(args[3]), args[4].toInt());
        if (args.size() == 5 && args[1] == u"add-until"_s)
            return addUntil(args[2], kit::numberFromText(args[3]), kit::numberFromText(args[4]));
        if (args.size() == 3 && args[1] == u"hold"_s)
            return hold(args[2].toInt());
        if (args.size() == 4 && args[1] == u"take-back"_s)
            return takeBack(args[2].toInt(), args[3].toInt());
        if (args.size() == 3 && args[1] == u"games"_s)
            return games(args[2].toInt());
        if (args.size() == 4 && args[1] == u"new-shows"_s)
            return newShows(args[2].toInt(), args[3].toInt());
        if (args.size() == 5 && args[1] == u"yes-at"_s)
            return yesAt(args[2], kit::numberFromText(args[3]), kit::numberFromText(args[4]));
    } catch (const kit::KitError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    std::fprintf(stderr, "usage: score_writer add <points1> <points2> <count> | "
                         "add-until <file> <points1> <points2> | hold <ms> | "
                         "take-back <count> <pause ms> | games <count> | "
                         "new-shows <count> <pause ms> | yes-at <file> <points1> <points2>\n");
    return 2;
}
