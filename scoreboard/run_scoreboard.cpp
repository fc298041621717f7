/*
 * Starts a scoreboard program: builds the help text from the form's caption and the score file's
 * name, then lets kit::runProgram run the window with a Scoreboard made for the host window.
 */
#include "scoreboard/run_scoreboard.h"

#include "host/run_program.h"
#include "messages/utf8.h"
#include "scoreboard/scoreboard.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace scoreboard {

int runScoreboard(int argc, char* argv[], const kit::Form& form) {
    const kit::CommandLine line{
        .takesFile = false,
        .about = u"Табло игры «%1»: очки двух команд прибавляются к их итогам в файле %2 "
                 u"текущей папки."_s.arg(kit::fromUtf8(form.caption), totals::scoreFileName)};
    // The string argument is ignored, since the program takes no file.
    return kit::runProgram(argc, argv, form, line, [](kit::HostWindow& host, const QString&) {
        return std::make_unique<Scoreboard>(host);
    });
}

} // namespace scoreboard
