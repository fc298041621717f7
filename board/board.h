#pragma once

#include "board/board_data.h"
#include "common/form_window.h"
#include "common/loose_value.h"

#include <array>
#include <cstdint>

namespace board {

// The clicks of the final-game board and the form variables they keep.
class Board {
public:
    Board(kit::FormWindow& window, const BoardData& data);

    // Row click flow: row 0 to 4 are the first player's, 5 to 9 the second player's.
    void scoreRow(int row);
    void totalFirstPlayer();
    void totalSecondPlayer();
    void hideFirstPlayer();

    // The form variables, read-only.
    const kit::LooseValue& answer(int row) const { return m_answers[row]; }
    const kit::LooseValue& playerTotal1() const { return m_playerTotal1; }
    std::int16_t playerTotal2() const { return m_playerTotal2; }

private:
    double pointsIn(kit::ControlName box) const;

    kit::FormWindow& m_window;
    const BoardData& m_data;
    std::array<kit::LooseValue, 10> m_answers; // Answer1 to Answer10
    kit::LooseValue m_playerTotal1;            // a double once the first "Итог" was clicked
    std::int16_t m_playerTotal2 = 0;
};

} // namespace board
