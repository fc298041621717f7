#pragma once

#include "answers/answer_table.h"
#include "forms/form_description.h"

#include <array>

namespace board {

// What one build of the board brings of its own: its window and the answer table of each of
// the five questions. Both players' rows of one question use the same table.
struct BoardData {
    kit::Form form;
    std::array<const answers::AnswerTable*, 5> tables;
    // The final game's clock: a label the kit adds in the empty band under the last row.
    kit::Control clock;
};

// `finale`: the window "Большая игра" and five answer tables of its own, one a question.
const BoardData& finale();
// `big`: finale's board in the colours and places of its own, one food table for every row.
const BoardData& big();

} // namespace board
