// round, "Табло раунда": the board of the main rounds, whose bank goes into "a.txt".
#include "round/run_round.h"

int main(int argc, char* argv[]) {
    return rounds::runRound(argc, argv);
}
