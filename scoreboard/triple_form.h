/*
 * Describes the "Тройная игра" window as compile-time data: one array of control descriptions, and
 * one function that puts any such array into the common window frame. isWellFormed checks the
 * array when compiling. scoreboard_forms.h copies the array, changes captions by control name and
 * moves controls by name to build the other two windows, so the names here must stay the ones
 * those edits look up. Places and sizes are in twips: Text1's top is 4320 here and 4560 in
 * wrongControls, the 240 that header speaks of. The tab order runs from the team labels (0 and 1)
 * through Text1 (2), Text2 (3) and Command1 (4). This matches the Enter path in Scoreboard::keys,
 * where Enter moves from Text1 to Text2 and then clicks Command1. Image1 has no tab index and no
 * font.
 */
#pragma once

// The window of the scoreboard "Тройная игра": 11 controls in their stored order. The other two
// scoreboards are this window with other captions and, in "Игра наоборот", other places.

#include "data/picture.h"
#include "forms/form_description.h"
#include "forms/palette.h"

#include <array>

namespace scoreboard {

using enum kit::ControlKind;
using kit::palette::blue;
using kit::palette::darkBlue;
using kit::palette::orange;

inline constexpr kit::BgrColour captionText = 0x80000009; // the system's title-bar text colour

// Every text box, button and label uses this font except Label4.
inline constexpr kit::Font bigFont{.size = 360000};
// Used only by Label4, the game's title at the top.
inline constexpr kit::Font titleFont{.size = 480000};

// Short names so the control table's rows stay readable.
inline constexpr kit::Alignment centred = kit::Alignment::Centre;
inline constexpr kit::ButtonStyle graphical = kit::ButtonStyle::Graphical;

// clang-format off
inline constexpr std::array<kit::Control, 11> tripleControls{{
    {.kind = TextBox, .name = "Text4",    .left = 11400, .top = 6240, .width = 2415, .height = 1095, .tabIndex = 7, .alignment = centred, .font = bigFont, .accessibleName = "Итог второй команды"},
    {.kind = TextBox, .name = "Text3",    .left = 7200,  .top = 6240, .width = 2415, .height = 1095, .tabIndex = 6, .alignment = centred, .font = bigFont, .accessibleName = "Итог первой команды"},
    {.kind = Button,  .name = "Command1", .left = 360,   .top = 6240, .width = 5655, .height = 1155, .caption = "результат игры", .backColour = captionText, .tabIndex = 4, .font = bigFont, .style = graphical, .accessibleName = "Результат игры: прибавить очки команд к их итогам"},
    {.kind = TextBox, .name = "Text2",    .left = 11400, .top = 4320, .width = 2415, .height = 1095, .tabIndex = 3, .alignment = centred, .font = bigFont, .accessibleName = "Очки второй команды в этой игре"},
    {.kind = TextBox, .name = "Text1",    .left = 7200,  .top = 4320, .width = 2415, .height = 1095, .tabIndex = 2, .alignment = centred, .font = bigFont, .accessibleName = "Очки первой команды в этой игре"},
    {.kind = Label,   .name = "Label5",   .left = 9240,  .top = 9840, .width = 7335, .height = 1095, .backColour = orange, .foreColour = darkBlue, .tabIndex = 9, .alignment = centred, .font = bigFont, .accessibleName = "Пустая полоса внизу окна"},
    {.kind = Label,   .name = "Label3",   .left = 360,   .top = 4320, .width = 5655, .height = 1095, .caption = "тройная игра", .backColour = captionText, .foreColour = blue, .tabIndex = 8, .alignment = centred, .font = bigFont, .accessibleName = "тройная игра"},
    {.kind = Image,   .name = "Image1",   .left = 360,   .top = 480,  .width = 5400, .height = 3060, .picture = kit::quizPicture, .stretch = true, .accessibleName = "Картинка викторины"},
    {.kind = Label,   .name = "Label4",   .left = 6600,  .top = 120,  .width = 7935, .height = 1215, .caption = "Тройная игра", .backColour = orange, .foreColour = darkBlue, .tabIndex = 5, .alignment = centred, .font = titleFont, .accessibleName = "Название игры: Тройная игра"},
    {.kind = Label,   .name = "Label2",   .left = 10800, .top = 2280, .width = 3975, .height = 1335, .caption = "2 команда", .backColour = captionText, .foreColour = blue, .tabIndex = 1, .alignment = centred, .font = bigFont, .accessibleName = "2 команда"},
    {.kind = Label,   .name = "Label1",   .left = 6360,  .top = 2280, .width = 3975, .height = 1335, .caption = "1 команда", .backColour = captionText, .foreColour = blue, .tabIndex = 0, .alignment = centred, .font = bigFont, .accessibleName = "1 команда"},
}};
// clang-format on

static_assert(kit::isWellFormed(tripleControls));

// Every scoreboard window has the same place, size and colour; only its name and caption differ.
constexpr kit::Form scoreboardForm(std::string_view name, std::string_view caption,
                                   std::span<const kit::Control> controls) {
    // Being constexpr lets tripleForm, doubleForm and wrongForm in scoreboard_forms.h be built
    // when compiling.
    return {.name = name,
            .caption = caption,
            .backColour = orange,
            .clientLeft = 60,
            .clientTop = 450,
            .clientWidth = 15240,
            .clientHeight = 11010,
            .controls = controls};
}

} // namespace scoreboard
