#pragma once

// The windows of the three scoreboards. "Двойная игра" is the triple's window under other
// captions; "Игра наоборот" also has the rows of points and totals 240 twips lower and the
// columns further right.

#include "scoreboard/triple_form.h"

namespace scoreboard {

// The triple's window under the captions of another game: `small` in the box to the left of
// the points, `title` at the top, which a screen reader calls `spokenTitle`.
constexpr auto renamedControls(std::string_view small, std::string_view title,
                               std::string_view spokenTitle) {
    auto controls = tripleControls;
    kit::setCaption(controls, "Label3", small);
    kit::setCaption(controls, "Label4", title);
    kit::setAccessibleName(controls, "Label3", small);
    kit::setAccessibleName(controls, "Label4", spokenTitle);
    return controls;
}

inline constexpr auto doubleControls =
    renamedControls("двойная игра", "Двойная игра", "Название игры: Двойная игра");
static_assert(kit::isWellFormed(doubleControls));

inline constexpr auto wrongControls = [] {
    auto controls =
        renamedControls("игра наоборот", "Игра наоборот", "Название игры: Игра наоборот");
    // clang-format off
    kit::moveControl(controls, "Text4",    11880, 6480);
    kit::moveControl(controls, "Text3",    7440,  6480);
    kit::moveControl(controls, "Command1", 360,   6480);
    kit::moveControl(controls, "Text2",    11880, 4560);
    kit::moveControl(controls, "Text1",    7440,  4560);
    kit::moveControl(controls, "Label3",   360,   4560);
    kit::moveControl(controls, "Label4",   6840,  120);
    kit::moveControl(controls, "Label2",   11040, 2280);
    kit::moveControl(controls, "Label1",   6600,  2280);
    // clang-format on
    return controls;
}();
static_assert(kit::isWellFormed(wrongControls));

inline constexpr kit::Form tripleForm = scoreboardForm("Triple", "Тройная игра", tripleControls);
inline constexpr kit::Form doubleForm = scoreboardForm("Double", "Двойная игра", doubleControls);
inline constexpr kit::Form wrongForm = scoreboardForm("Wrong", "Игра наоборот", wrongControls);

} // namespace scoreboard
