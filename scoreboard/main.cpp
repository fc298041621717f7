/*
 * Builds the scoreboard's window from its form and hands that window to a stage, an audience
 * screen and the scoreboard, then shows it and runs the event loop until it closes.
 */
#include "common/audience_screen.h"
#include "common/form_window.h"
#include "common/kit_application.h"
#include "common/stage.h"
#include "scoreboard/scoreboard.h"
#include "scoreboard/scoreboard_data.h"

int main(int argc, char* argv[]) {
    kit::Application app(argc, argv);
    kit::FormWindow window(scoreboard::scoreboardForm());
    kit::Stage stage(window);
    kit::AudienceScreen audience(window);
    scoreboard::Scoreboard scoreboard(window);
    window.show();
    return app.exec();
}
