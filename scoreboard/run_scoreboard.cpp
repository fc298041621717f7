#include "scoreboard/run_scoreboard.h"

#include "common/command_line.h"
#include "common/host_window.h"
#include "common/kit_application.h"
#include "common/utf8.h"
#include "scoreboard/scoreboard.h"

using namespace Qt::Literals::StringLiterals;

namespace scoreboard {

int runScoreboard(int argc, char* argv[], const kit::Form& form) {
    const kit::CommandLine line{
        .takesFile = false,
        .about = u"Табло игры «%1»: очки двух команд прибавляются к их итогам в файле %2 "
                 u"текущей папки."_s.arg(kit::fromUtf8(form.caption), scoreFileName)};
    if (const auto status = kit::answerInfoRequest(argc, argv, line))
        return *status;
    kit::Application app(argc, argv);
    if (kit::readArguments(QApplication::arguments(), line).refused)
        return 2;
    kit::HostWindow host(form);
    Scoreboard scoreboard(host);
    host.show();
    return app.exec();
}

} // namespace scoreboard
