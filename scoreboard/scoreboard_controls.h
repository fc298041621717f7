#pragma once

// The controls of a scoreboard by name: each name is proven, when compiling, to stand in the
// windows of all three scoreboards.

#include "scoreboard/scoreboard_forms.h"

namespace scoreboard::control {

inline constexpr kit::ControlNames named{tripleControls, doubleControls, wrongControls};

inline constexpr kit::ControlName Text1 = named("Text1");
inline constexpr kit::ControlName Text2 = named("Text2");
inline constexpr kit::ControlName Text3 = named("Text3");
inline constexpr kit::ControlName Text4 = named("Text4");
inline constexpr kit::ControlName Command1 = named("Command1");
inline constexpr kit::ControlName Label1 = named("Label1");
inline constexpr kit::ControlName Label3 = named("Label3");
inline constexpr kit::ControlName Label4 = named("Label4");
inline constexpr kit::ControlName Label5 = named("Label5");
inline constexpr kit::ControlName Image1 = named("Image1");

} // namespace scoreboard::control
