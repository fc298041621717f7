// The data of `big`: the board of the final game with one food table for all ten rows, and the
// window of `finale` with ten controls in other colours, places or sizes.
#include "board/big_form.h"
#include "board/board_data.h"

namespace board {
namespace {

constexpr answers::AnswerTable foodTable{{
    {"суп", "1"},
    {"пюре", "2"},
    {"сок", "1"},
    {"компот", "2"},
    {"кисель", "1"},
    {"чай", "2"},
}};

const BoardData bigData{
    .form = boardForm(bigControls),
    .tables = {&foodTable, &foodTable, &foodTable, &foodTable, &foodTable},
    .clock = bigClock,
};

} // namespace

const BoardData& big() {
    return bigData;
}

} // namespace board
