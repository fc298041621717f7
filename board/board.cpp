#include "board.h"

#include "conversions.h"

#include <string_view>

namespace board {
namespace {

struct AnswerRow {
    std::string_view button;
    std::string_view answerBox;
    std::string_view pointsBox;
    int question; // index into BoardData::tables
};

// clang-format off
constexpr std::array<AnswerRow, 10> answerRows{{
    {"Command1",  "Text1",  "Text2",  0},
    {"Command2",  "Text3",  "Text4",  1},
    {"Command3",  "Text5",  "Text6",  2},
    {"Command4",  "Text7",  "Text8",  3},
    {"Command5",  "Text9",  "Text10", 4},
    {"Command8",  "Text13", "Text12", 0},
    {"Command9",  "Text14", "Text15", 1},
    {"Command10", "Text16", "Text17", 2},
    {"Command11", "Text18", "Text19", 3},
    {"Command12", "Text20", "Text21", 4},
}};
// clang-format on

constexpr kit::VbColour hidingWhite = 0x00FFFFFF;

} // namespace

Board::Board(kit::FormWindow& window, const BoardData& data)
    : m_window(window)
    , m_data(data) {
    for (int row = 0; row < int(answerRows.size()); ++row)
        m_window.onClick(answerRows[row].button, [this, row] { scoreRow(row); });
    m_window.onClick("Command6", [this] { totalFirstPlayer(); });
    m_window.onClick("Command13", [this] { totalSecondPlayer(); });
    m_window.onClick("Command7", [this] { hideFirstPlayer(); });
}

void Board::scoreRow(int row) {
    const AnswerRow& wiring = answerRows[row];
    m_answers[row] = kit::LooseValue(m_window.text(wiring.answerBox));
    const kit::LooseValue answer = m_answers[row];
    m_window.setText(wiring.pointsBox, pointsFor(answer, *m_data.tables[wiring.question]));
}

double Board::pointsIn(std::string_view box) const {
    return kit::numberFromText(m_window.text(box));
}

void Board::totalFirstPlayer() {
    // The boxes are read in this order, and summed from row 5 up to row 1.
    const double row4 = pointsIn("Text8");
    const double row3 = pointsIn("Text6");
    const double row2 = pointsIn("Text4");
    const double row1 = pointsIn("Text2");
    const double row5 = pointsIn("Text10");
    const double sum = kit::checkFloat(row5 + row4 + row3 + row2 + row1);
    m_playerTotal1 = kit::LooseValue(sum);
    m_window.setText("Text11", kit::textFromValue(m_playerTotal1));
}

void Board::totalSecondPlayer() {
    // The boxes are read in this order, and summed from row 1 down to row 5.
    const double row2 = pointsIn("Text15");
    const double row3 = pointsIn("Text17");
    const double row4 = pointsIn("Text19");
    const double row5 = pointsIn("Text21");
    const double row1 = pointsIn("Text12");
    const double sum = kit::checkFloat(row1 + row2 + row3 + row4 + row5);
    m_playerTotal2 = kit::shortFromNumber(sum); // the second player's total is 16-bit
    m_window.setText("Text22", kit::textFromShort(m_playerTotal2));
    // The grand total takes the first player's total as the last first "Итог" left it.
    const kit::LooseValue grand = kit::addValues(kit::LooseValue(m_playerTotal2), m_playerTotal1);
    m_window.setText("Text23", kit::textFromValue(grand));
}

void Board::hideFirstPlayer() {
    for (const std::string_view box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                                       "Text7", "Text8", "Text9", "Text10"})
        m_window.setTextColour(box, hidingWhite);
}

} // namespace board
