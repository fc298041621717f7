/*
 * Constant data only: seven controls are checked by a static_assert with kit::isWellFormed and
 * gathered into sampleForm, and each control gets a handle looked up by name from the same array.
 * Tab order runs Command1 (0), Text1 (1), Text2 (2), Label5 (3) and Command2 (4), and the two
 * images set no tab index. Label5's right edge is 3000 + 3000 = 6000, against a client width of
 * 4500.
 */
#pragma once

// A small form with one control of each sort, for the tests of the window runtime. Label5
// reaches past the client area's right edge.

#include "data/picture.h"
#include "forms/form_description.h"

#include <array>

namespace sample {

using enum kit::ControlKind;

// The two text boxes share boxFont and Label5 alone takes labelFont; the buttons and images give
// no font.
constexpr kit::Font boxFont{.size = 202500};
constexpr kit::Font labelFont{.size = 360000};

// clang-format off
constexpr std::array<kit::Control, 7> sampleControls{{
    {.kind = TextBox, .name = "Text2",    .left = 300,  .top = 300,  .width = 1500, .height = 450, .foreColour = 0x00C00000, .tabIndex = 2, .alignment = kit::Alignment::Centre, .font = boxFont, .accessibleName = "Очки"},
    {.kind = Button,  .name = "Command1", .left = 300,  .top = 900,  .width = 1215, .height = 495, .caption = "Итог", .backColour = 0x00C0C000, .tabIndex = 0, .style = kit::ButtonStyle::Graphical, .accessibleName = "Посчитать итог"},
    {.kind = TextBox, .name = "Text1",    .left = 2100, .top = 300,  .width = 1500, .height = 450, .tabIndex = 1, .alignment = kit::Alignment::Centre, .font = boxFont, .accessibleName = "Ответ"},
    {.kind = Label,   .name = "Label5",   .left = 3000, .top = 1500, .width = 3000, .height = 600, .backColour = 0x80000009, .foreColour = 0x00FF0000, .tabIndex = 3, .alignment = kit::Alignment::Centre, .font = labelFont, .accessibleName = "Пустая надпись"},
    {.kind = Button,  .name = "Command2", .left = 2100, .top = 900,  .width = 1815, .height = 495, .caption = "очистка", .tabIndex = 4, .accessibleName = "Очистка"},
    {.kind = Image,   .name = "Image1",   .left = 0,    .top = 1500, .width = 1440, .height = 720, .picture = kit::quizPicture, .stretch = true, .accessibleName = "Картинка слева"},
    {.kind = Image,   .name = "Image2",   .left = 1500, .top = 1500, .width = 1440, .height = 720, .picture = kit::quizPicture, .stretch = true, .accessibleName = "Картинка справа"},
}};
// clang-format on
static_assert(kit::isWellFormed(sampleControls));

// Its controls are sampleControls itself, and Label5 stays inside the height, ending at 1500 + 600
// = 2100 of 3000.
constexpr kit::Form sampleForm{.name = "Sample",
                               .caption = "Проба",
                               .backColour = 0x000080FF,
                               .clientWidth = 4500,
                               .clientHeight = 3000,
                               .startUpPosition = kit::StartUpPosition::WindowsDefault,
                               .controls = sampleControls};

namespace control {
// Each handle below is looked up by its name in sampleControls, so their order need not follow the
// array, where Command1 comes second.
inline constexpr kit::ControlNames named{sampleControls};
inline constexpr kit::ControlName Text1 = named("Text1");
inline constexpr kit::ControlName Text2 = named("Text2");
inline constexpr kit::ControlName Command1 = named("Command1");
inline constexpr kit::ControlName Command2 = named("Command2");
inline constexpr kit::ControlName Label5 = named("Label5");
inline constexpr kit::ControlName Image1 = named("Image1");
inline constexpr kit::ControlName Image2 = named("Image2");
} // namespace control

} // namespace sample
