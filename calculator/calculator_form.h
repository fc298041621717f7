/*
 * Describes the calculator's window as compile-time data: five controls in stored order, checked
 * by isWellFormed, and the form that holds them. The box Text1 has tab index 0, so the window
 * opens with focus in it. «+» stands to its right, and «=» sits below «+» in one row with «х 2»
 * and «х 3».
 */
#pragma once

// The window of the calculator, "Калькулятор": one box and four standard buttons.

#include "forms/form_description.h"

#include <array>

namespace calculator {

using enum kit::ControlKind;

// Every control sets this font, so none of them uses the window's default font from layOutForm.
inline constexpr kit::Font font{.size = 202500};

// clang-format off
inline constexpr std::array<kit::Control, 5> calculatorControls{{
    {.kind = Button,  .name = "Command4", .left = 4080, .top = 1200, .width = 735,  .height = 495, .caption = "=",   .tabIndex = 4, .font = font, .accessibleName = "Равно: сложить два числа"},
    {.kind = Button,  .name = "Command3", .left = 2160, .top = 1200, .width = 1335, .height = 495, .caption = "х 3", .tabIndex = 3, .font = font, .accessibleName = "Умножить последний ответ на 3"},
    {.kind = Button,  .name = "Command2", .left = 360,  .top = 1200, .width = 1455, .height = 495, .caption = "х 2", .tabIndex = 2, .font = font, .accessibleName = "Умножить последний ответ на 2"},
    {.kind = Button,  .name = "Command1", .left = 4080, .top = 360,  .width = 735,  .height = 495, .caption = "+",   .tabIndex = 1, .font = font, .accessibleName = "Плюс: запомнить первое число"},
    {.kind = TextBox, .name = "Text1",    .left = 360,  .top = 240,  .width = 3135, .height = 660, .foreColour = 0x00C00000, .tabIndex = 0, .alignment = kit::Alignment::Centre, .font = font, .accessibleName = "Число и ответ"},
}};
// clang-format on
static_assert(kit::isWellFormed(calculatorControls));

// The 5235 by 2100 client area holds every control: the rightmost edge is 4080 + 735 = 4815, and
// the lowest is 1200 + 495 = 1695.
inline constexpr kit::Form calculatorForm{.name = "Form1",
                                          .caption = "Калькулятор",
                                          .backColour = 0x000080FF,
                                          .clientLeft = 60,
                                          .clientTop = 450,
                                          .clientWidth = 5235,
                                          .clientHeight = 2100,
                                          .startUpPosition = kit::StartUpPosition::WindowsDefault,
                                          .controls = calculatorControls};

} // namespace calculator
