#pragma once

// The controls of the calculator by name: each name is proven, when compiling, to stand in its
// window.

#include "calculator/calculator_form.h"

namespace calculator::control {

inline constexpr kit::ControlNames named{calculatorControls};

inline constexpr kit::ControlName Text1 = named("Text1");
inline constexpr kit::ControlName Command1 = named("Command1");
inline constexpr kit::ControlName Command2 = named("Command2");
inline constexpr kit::ControlName Command3 = named("Command3");
inline constexpr kit::ControlName Command4 = named("Command4");

} // namespace calculator::control
