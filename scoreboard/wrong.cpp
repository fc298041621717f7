// wrong, "Игра наоборот": a scoreboard adding two teams' points to the totals in "a.txt".
#include "scoreboard/run_scoreboard.h"
#include "scoreboard/scoreboard_forms.h"

int main(int argc, char* argv[]) {
    return scoreboard::runScoreboard(argc, argv, scoreboard::wrongForm);
}
