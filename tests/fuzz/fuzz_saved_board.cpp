// The reader of the main rounds' board kept on disk, on any bytes: none, or a board that fits
// its own questions and reads back, once written again, as the very same board.
#include "fuzz_input.h"
#include "round/saved_board.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::optional<rounds::SavedBoard> board = rounds::decodeSavedBoard(input.rest());
    if (!board)
        return 0;
    const rounds::RoundPlay& round = board->round;
    if (round.question() < 1 || round.question() > round.questionCount() ||
        round.states().size() != round.questions().size())
        fuzz::broken("a board on a question it does not have");
    if (round.bank() < 0 || round.multiplier() < 1 || round.multiplier() > 3)
        fuzz::broken("a bank below zero, or a multiplier other than 1, 2 or 3");
    if (rounds::decodeSavedBoard(rounds::encodeSavedBoard(*board)) != board)
        fuzz::broken("a board that does not read back as it was written");
    return 0;
}
