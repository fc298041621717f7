#pragma once

#include "board/board_data.h"

namespace board {

// Runs a board program on `data` until its window closes: an answers file named on the command
// line is played from the start; a bad one leaves the data's own tables and a message over the
// window.
int runBoard(int argc, char* argv[], const BoardData& data);

} // namespace board
