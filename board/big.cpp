// big, "Большая игра" of food and drinks: the final-game board whose every answer is one.
#include "board/board_data.h"
#include "board/run_board.h"

int main(int argc, char* argv[]) {
    return board::runBoard(argc, argv, board::big());
}
