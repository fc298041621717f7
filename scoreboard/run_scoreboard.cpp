#include "scoreboard/run_scoreboard.h"

#include "common/host_window.h"
#include "common/kit_application.h"
#include "scoreboard/scoreboard.h"

namespace scoreboard {

int runScoreboard(int argc, char* argv[], const kit::Form& form) {
    kit::Application app(argc, argv);
    kit::HostWindow host(form);
    Scoreboard scoreboard(host);
    host.show();
    return app.exec();
}

} // namespace scoreboard
