/*
 * Describes the final-game board as compile-time data: the table of 39 controls, a clock label
 * kept outside the table, and boardForm, which puts any control list into the same window. The
 * table holds two mirrored columns of five question rows, 1200 twips apart from top 1440. The
 * first player's answer box, count button and points box run rightwards from 2280, and the second
 * player's points box, count button and answer box run rightwards from 8040. The totals and their
 * «Итог» buttons sit below the rows, and the title and two pictures sit above. Static assertions
 * check the table when compiling and check that the clock clears every control.
 */
#pragma once

// The window of the final-game board, "Большая игра": 39 controls in their stored order.

#include "data/picture.h"
#include "forms/form_description.h"
#include "forms/palette.h"

#include <array>

namespace board {

using enum kit::ControlKind;
using kit::Alignment;
using kit::ButtonStyle;
using namespace kit::palette;

// Only Text8, the first player's points box for question 4, uses this font, with its charset given
// as 0; every other text box in the table takes boxFont.
inline constexpr kit::Font westernBoxFont{.size = 202500, .charset = 0};
// Only Label1, the title, uses this font. That label also holds tab index 17, between the first
// player's controls (0 to 16) and «очистка» (18). setTabOrder chains only text boxes and buttons,
// so Tab passes from the first player's total straight to «очистка», and the window opens on
// Command1, which holds index 0.
inline constexpr kit::Font titleFont{.size = 360000};

// These short aliases keep each row of the table on one line. Every text box and the title are
// centred, and buildTextBox also centres a one-line box's text vertically.
inline constexpr Alignment centred = Alignment::Centre;
// A graphical button is built as a ColourButton painted in its backColour, so the count buttons
// show blue and the «Итог» buttons teal. «очистка» (Command7) has neither style nor back colour
// and is built as a plain push button.
inline constexpr ButtonStyle graphical = ButtonStyle::Graphical;

// clang-format off
inline constexpr std::array<kit::Control, 39> finaleControls{{
    {.kind = TextBox, .name = "Text23",    .left = 10800, .top = 7320, .width = 2295, .height = 765, .foreColour = blue,     .tabIndex = 36, .alignment = centred, .font = boxFont, .accessibleName = "Общий итог обоих игроков"},
    {.kind = Button,  .name = "Command13", .left = 9360,  .top = 7440, .width = 615,  .height = 495, .caption = "Итог", .backColour = teal, .tabIndex = 35, .style = graphical, .accessibleName = "Посчитать итог второго игрока и общий итог"},
    {.kind = TextBox, .name = "Text22",    .left = 8040,  .top = 7320, .width = 1095, .height = 765, .foreColour = blue,     .tabIndex = 34, .alignment = centred, .font = boxFont, .accessibleName = "Итог второго игрока"},
    {.kind = TextBox, .name = "Text21",    .left = 8040,  .top = 6240, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 33, .alignment = centred, .font = boxFont, .accessibleName = "Очки второго игрока за вопрос 5"},
    {.kind = Button,  .name = "Command12", .left = 9360,  .top = 6480, .width = 615,  .height = 495, .caption = " ",    .backColour = blue, .tabIndex = 32, .style = graphical, .accessibleName = "Посчитать ответ 5 второго игрока"},
    {.kind = TextBox, .name = "Text20",    .left = 10320, .top = 6240, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 31, .alignment = centred, .font = boxFont, .accessibleName = "Ответ второго игрока на вопрос 5"},
    {.kind = TextBox, .name = "Text19",    .left = 8040,  .top = 5040, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 30, .alignment = centred, .font = boxFont, .accessibleName = "Очки второго игрока за вопрос 4"},
    {.kind = Button,  .name = "Command11", .left = 9360,  .top = 5280, .width = 615,  .height = 495, .caption = " ",    .backColour = blue, .tabIndex = 29, .style = graphical, .accessibleName = "Посчитать ответ 4 второго игрока"},
    {.kind = TextBox, .name = "Text18",    .left = 10320, .top = 5040, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 28, .alignment = centred, .font = boxFont, .accessibleName = "Ответ второго игрока на вопрос 4"},
    {.kind = TextBox, .name = "Text17",    .left = 8040,  .top = 3840, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 27, .alignment = centred, .font = boxFont, .accessibleName = "Очки второго игрока за вопрос 3"},
    {.kind = Button,  .name = "Command10", .left = 9360,  .top = 4080, .width = 615,  .height = 495, .caption = " ",    .backColour = blue, .tabIndex = 26, .style = graphical, .accessibleName = "Посчитать ответ 3 второго игрока"},
    {.kind = TextBox, .name = "Text16",    .left = 10320, .top = 3840, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 25, .alignment = centred, .font = boxFont, .accessibleName = "Ответ второго игрока на вопрос 3"},
    {.kind = TextBox, .name = "Text15",    .left = 8040,  .top = 2640, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 24, .alignment = centred, .font = boxFont, .accessibleName = "Очки второго игрока за вопрос 2"},
    {.kind = Button,  .name = "Command9",  .left = 9360,  .top = 2880, .width = 615,  .height = 495, .caption = " ",    .backColour = blue, .tabIndex = 23, .style = graphical, .accessibleName = "Посчитать ответ 2 второго игрока"},
    {.kind = TextBox, .name = "Text14",    .left = 10320, .top = 2640, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 22, .alignment = centred, .font = boxFont, .accessibleName = "Ответ второго игрока на вопрос 2"},
    {.kind = TextBox, .name = "Text13",    .left = 10320, .top = 1440, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 21, .alignment = centred, .font = boxFont, .accessibleName = "Ответ второго игрока на вопрос 1"},
    {.kind = Button,  .name = "Command8",  .left = 9360,  .top = 1680, .width = 615,  .height = 495, .caption = " ",    .backColour = blue, .tabIndex = 20, .style = graphical, .accessibleName = "Посчитать ответ 1 второго игрока"},
    {.kind = TextBox, .name = "Text12",    .left = 8040,  .top = 1440, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 19, .alignment = centred, .font = boxFont, .accessibleName = "Очки второго игрока за вопрос 1"},
    {.kind = Button,  .name = "Command7",  .left = 3000,  .top = 7440, .width = 1815, .height = 495, .caption = "очистка", .tabIndex = 18, .accessibleName = "Очистка: скрыть ответы и очки первого игрока"},
    {.kind = TextBox, .name = "Text11",    .left = 6480,  .top = 7320, .width = 1095, .height = 765, .foreColour = blue,     .tabIndex = 16, .alignment = centred, .font = boxFont, .accessibleName = "Итог первого игрока"},
    {.kind = Button,  .name = "Command6",  .left = 5640,  .top = 7440, .width = 615,  .height = 495, .caption = "Итог", .backColour = teal, .tabIndex = 15, .style = graphical, .accessibleName = "Посчитать итог первого игрока"},
    {.kind = TextBox, .name = "Text10",    .left = 6480,  .top = 6240, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 14, .alignment = centred, .font = boxFont, .accessibleName = "Очки первого игрока за вопрос 5"},
    {.kind = Button,  .name = "Command5",  .left = 5640,  .top = 6480, .width = 615,  .height = 495, .caption = "",     .backColour = blue, .tabIndex = 13, .style = graphical, .accessibleName = "Посчитать ответ 5 первого игрока"},
    {.kind = TextBox, .name = "Text9",     .left = 2280,  .top = 6240, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 12, .alignment = centred, .font = boxFont, .accessibleName = "Ответ первого игрока на вопрос 5"},
    {.kind = TextBox, .name = "Text8",     .left = 6480,  .top = 5040, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 11, .alignment = centred, .font = westernBoxFont, .accessibleName = "Очки первого игрока за вопрос 4"},
    {.kind = Button,  .name = "Command4",  .left = 5640,  .top = 5280, .width = 615,  .height = 495, .caption = "",     .backColour = blue, .tabIndex = 10, .style = graphical, .accessibleName = "Посчитать ответ 4 первого игрока"},
    {.kind = TextBox, .name = "Text7",     .left = 2280,  .top = 5040, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 9,  .alignment = centred, .font = boxFont, .accessibleName = "Ответ первого игрока на вопрос 4"},
    {.kind = TextBox, .name = "Text6",     .left = 6480,  .top = 3840, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 8,  .alignment = centred, .font = boxFont, .accessibleName = "Очки первого игрока за вопрос 3"},
    {.kind = Button,  .name = "Command3",  .left = 5640,  .top = 4080, .width = 615,  .height = 495, .caption = "",     .backColour = blue, .tabIndex = 7,  .style = graphical, .accessibleName = "Посчитать ответ 3 первого игрока"},
    {.kind = TextBox, .name = "Text5",     .left = 2280,  .top = 3840, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 6,  .alignment = centred, .font = boxFont, .accessibleName = "Ответ первого игрока на вопрос 3"},
    {.kind = TextBox, .name = "Text4",     .left = 6480,  .top = 2640, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 5,  .alignment = centred, .font = boxFont, .accessibleName = "Очки первого игрока за вопрос 2"},
    {.kind = Button,  .name = "Command2",  .left = 5640,  .top = 2880, .width = 615,  .height = 495, .caption = "",     .backColour = blue, .tabIndex = 4,  .style = graphical, .accessibleName = "Посчитать ответ 2 первого игрока"},
    {.kind = TextBox, .name = "Text3",     .left = 2280,  .top = 2640, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 3,  .alignment = centred, .font = boxFont, .accessibleName = "Ответ первого игрока на вопрос 2"},
    {.kind = TextBox, .name = "Text2",     .left = 6480,  .top = 1440, .width = 1095, .height = 855, .foreColour = darkBlue, .tabIndex = 2,  .alignment = centred, .font = boxFont, .accessibleName = "Очки первого игрока за вопрос 1"},
    {.kind = TextBox, .name = "Text1",     .left = 2280,  .top = 1440, .width = 3135, .height = 855, .foreColour = blue,     .tabIndex = 1,  .alignment = centred, .font = boxFont, .accessibleName = "Ответ первого игрока на вопрос 1"},
    {.kind = Button,  .name = "Command1",  .left = 5640,  .top = 1680, .width = 615,  .height = 495, .caption = " ",    .backColour = blue, .tabIndex = 0,  .style = graphical, .accessibleName = "Посчитать ответ 1 первого игрока"},
    {.kind = Image,   .name = "Image2",    .left = 12480, .top = 120,  .width = 2160, .height = 1260, .picture = kit::quizPicture, .stretch = true, .accessibleName = "Картинка викторины справа"},
    {.kind = Image,   .name = "Image1",    .left = 600,   .top = 120,  .width = 2160, .height = 1260, .picture = kit::quizPicture, .stretch = true, .accessibleName = "Картинка викторины слева"},
    {.kind = Label,   .name = "Label1",    .left = 4080,  .top = 360,  .width = 7575, .height = 975, .caption = "Большая игра", .backColour = orange, .foreColour = white, .tabIndex = 17, .alignment = centred, .font = titleFont, .accessibleName = "Большая игра"},
}};
// clang-format on

static_assert(kit::isWellFormed(finaleControls));

// The final game's clock, in the empty band under the last row, clear of every control: white
// as the boxes are, its figures large.
// clang-format off
inline constexpr kit::Control finaleClock{.kind = Label, .name = "Clock", .left = 6120, .top = 8400, .width = 3000, .height = 1800, .backColour = white, .foreColour = blue, .alignment = centred, .font = kit::Font{.size = 600000}, .accessibleName = "Отсчёт времени"};
// clang-format on

// Both builds of the board have the same window but for its controls.
constexpr kit::Form boardForm(std::span<const kit::Control> controls) {
    // The window's caption and orange back match the title label's text and back colour. The
    // client area is 15240 by 11010 twips: the right picture ends at 12480 + 2160 = 14640, and the
    // lowest table controls, the three total boxes, end at 7320 + 765 = 8085, which leaves the
    // band below for the clock. boardForm is constexpr, so the static assertion below can build
    // the window from finaleControls while compiling.
    return {.name = "Form1",
            .caption = "Большая игра",
            .backColour = orange,
            .clientLeft = 60,
            .clientTop = 345,
            .clientWidth = 15240,
            .clientHeight = 11010,
            .startUpPosition = kit::StartUpPosition::WindowsDefault,
            .controls = controls};
}

// Compilation stops unless kit::standsClear accepts the clock on the finale window. In numbers,
// the clock spans 6120 to 9120 across and 8400 to 10200 down. That is 315 twips below the total
// boxes' lower edge at 8085 and 810 above the bottom of the 11010-high client area.
static_assert(kit::standsClear(finaleClock, boardForm(finaleControls)));

} // namespace board
