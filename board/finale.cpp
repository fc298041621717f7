// finale, "Большая игра": the final-game board with the five answer tables of its own.
#include "board/board_data.h"
#include "board/run_board.h"

int main(int argc, char* argv[]) {
    return board::runBoard(argc, argv, board::finale());
}
