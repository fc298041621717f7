/*
 * Derives big's controls at compile time by copying finale's list and passing ten rows through
 * kit::replaceControl, and derives big's clock from finale's clock placed lower with a shorter
 * band and another font size. Static assertions check both results, so a bad edit stops the build.
 */
#pragma once

// The window of `big`: the window of `finale` with ten controls in other colours, places or
// sizes.

#include "board/finale_form.h"

namespace board {

inline constexpr kit::BgrColour activeTitleBar = 0x80000002; // a system colour

inline constexpr auto bigControls = [] {
    // The copy is modified; finaleControls itself stays as it is.
    auto controls = finaleControls;
    // clang-format off
    const kit::Control changed[] = {
        {.kind = TextBox, .name = "Text3",     .left = 2280, .top = 2640, .width = 3135, .height = 855, .foreColour = darkBlue,       .tabIndex = 3,  .alignment = centred, .font = boxFont, .accessibleName = "Ответ первого игрока на вопрос 2"},
        {.kind = TextBox, .name = "Text5",     .left = 2280, .top = 3840, .width = 3135, .height = 855, .foreColour = activeTitleBar, .tabIndex = 6,  .alignment = centred, .font = boxFont, .accessibleName = "Ответ первого игрока на вопрос 3"},
        {.kind = TextBox, .name = "Text7",     .left = 2280, .top = 5040, .width = 3135, .height = 855, .foreColour = darkBlue,       .tabIndex = 9,  .alignment = centred, .font = boxFont, .accessibleName = "Ответ первого игрока на вопрос 4"},
        {.kind = TextBox, .name = "Text9",     .left = 2280, .top = 6240, .width = 3135, .height = 855, .foreColour = darkBlue,       .tabIndex = 12, .alignment = centred, .font = boxFont, .accessibleName = "Ответ первого игрока на вопрос 5"},
        {.kind = TextBox, .name = "Text11",    .left = 6480, .top = 7320, .width = 1095, .height = 765, .foreColour = darkBlue,       .tabIndex = 16, .alignment = centred, .font = boxFont, .accessibleName = "Итог первого игрока"},
        {.kind = TextBox, .name = "Text22",    .left = 8040, .top = 7320, .width = 1095, .height = 765, .foreColour = darkBlue,       .tabIndex = 34, .alignment = centred, .font = boxFont, .accessibleName = "Итог второго игрока"},
        {.kind = TextBox, .name = "Text23",    .left = 6960, .top = 8280, .width = 1575, .height = 765, .foreColour = darkBlue,       .tabIndex = 36, .alignment = centred, .font = boxFont, .accessibleName = "Общий итог обоих игроков"},
        {.kind = Button,  .name = "Command6",  .left = 5640, .top = 7440, .width = 615,  .height = 495, .caption = "Итог", .backColour = blue, .tabIndex = 15, .style = graphical, .accessibleName = "Посчитать итог первого игрока"},
        {.kind = Button,  .name = "Command13", .left = 9360, .top = 7440, .width = 615,  .height = 495, .caption = "Итог", .backColour = blue, .tabIndex = 35, .style = graphical, .accessibleName = "Посчитать итог второго игрока и общий итог"},
        {.kind = Button,  .name = "Command7",  .left = 5520, .top = 8400, .width = 855,  .height = 495, .caption = "очистка", .tabIndex = 18, .accessibleName = "Очистка: скрыть ответы и очки первого игрока"},
    };
    // clang-format on
    for (const kit::Control& row : changed)
        kit::replaceControl(controls, row);
    return controls;
}();
// A control list that fails kit::isWellFormed stops compilation here.
static_assert(kit::isWellFormed(bigControls));

// big's last row reaches lower: its clock stands in the narrower band left under it.
inline constexpr kit::Control bigClock = [] {
    // Only top, height and font size differ from finale's clock; every other field is copied.
    kit::Control clock = finaleClock;
    clock.top = 9240;
    clock.height = 1560;
    clock.font->size = 520000;
    return clock;
}();

// The build fails if the moved clock does not stand clear of big's controls as kit::standsClear
// judges it.
static_assert(kit::standsClear(bigClock, boardForm(bigControls)));

} // namespace board
