#include "form_window.h"
#include "kit_application.h"
#include "scoreboard.h"
#include "scoreboard_data.h"
#include "stage.h"

int main(int argc, char* argv[]) {
    kit::Application app(argc, argv);
    kit::FormWindow window(scoreboard::scoreboardForm());
    kit::Stage stage(window);
    scoreboard::Scoreboard scoreboard(window);
    window.show();
    return app.exec();
}
