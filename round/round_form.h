/*
 * Lays out the round board's window as compile-time data: a table of 51 controls and the form
 * holding them, each passed to a static_assert so its check runs when building. Each row gives a
 * control's kind, name, place and size, colours, font and accessible name; hostOnly marks the
 * host's controls, and the form's hallHeight marks where the hall's screen ends. round_controls.h
 * takes its control names from roundControls, so a rename here must be matched there, as for
 * Label3 and Label4, which it calls TeamName1 and TeamName2. tabIndex runs from Said at 0 through
 * Open1 to Open8 and Cross, then Give1 and Give2 at 10 and 11.
 */
#pragma once

// The window of the main rounds' board, "Табло раунда": our own form in the kit's look (the
// boards' orange, font and picture, twips as theirs). Eight places in two columns of four, each
// a button that turns it over, its answer and its points; the crosses; the bank with its
// multiplier; the question (on the hall's screen wrapped, as large as fits its box); both teams'
// totals. Below them, for the host alone: the box the host types what a player said in, and the
// crib: the question's text and its answers with their points, and beside the host's box what
// the teams' buttons did in the face-off. The hall's screen ends above the host's part.

#include "data/picture.h"
#include "forms/form_description.h"
#include "forms/palette.h"

#include <array>

namespace rounds {

using enum kit::ControlKind;
using namespace kit::palette;

// The fonts share one size scale: titleFont is three times smallFont and crossFont four times.
// smallFont goes to the question box and to every host control but Said: its label, Buttons, Crib
// and Crib1 to Crib8.
inline constexpr kit::Font smallFont{.size = 120000};
// Used by the window's title, the bank and both team totals.
inline constexpr kit::Font titleFont{.size = 360000};
// Only the crosses box uses it, and it alone of the three sets a weight; that box, 1215 high, is
// the tallest text box in the table.
inline constexpr kit::Font crossFont{.size = 480000, .weight = 700};

// Every row with text sets centred except Crib and Crib1 to Crib8, which keep the default
// alignment; the two Image rows and the Cross button set none either.
inline constexpr kit::Alignment centred = kit::Alignment::Centre;
// Given to Open1 to Open8, Give1 and Give2, each of which also has a teal back colour; the Cross
// button has neither style nor back colour.
inline constexpr kit::ButtonStyle graphical = kit::ButtonStyle::Graphical;

// clang-format off
inline constexpr std::array<kit::Control, 51> roundControls{{
    {.kind = Label,   .name = "Label1",    .left = 4080,  .top = 240,  .width = 7080, .height = 855,  .caption = "Табло раунда", .backColour = orange, .foreColour = white, .alignment = centred, .font = titleFont, .accessibleName = "Табло раунда"},
    {.kind = Image,   .name = "Image1",    .left = 600,   .top = 120,  .width = 2160, .height = 1260, .picture = kit::quizPicture, .stretch = true, .accessibleName = "Картинка викторины слева"},
    {.kind = Image,   .name = "Image2",    .left = 12480, .top = 120,  .width = 2160, .height = 1260, .picture = kit::quizPicture, .stretch = true, .accessibleName = "Картинка викторины справа"},
    {.kind = TextBox, .name = "Question",  .left = 2880,  .top = 1140, .width = 9480, .height = 480,  .foreColour = darkBlue, .alignment = centred, .font = smallFont, .locked = true, .hallWraps = true, .accessibleName = "Вопрос"},
    {.kind = Button,  .name = "Open1",     .left = 1260,  .top = 2040, .width = 480,  .height = 495,  .caption = "1", .backColour = teal, .tabIndex = 1,  .style = graphical, .accessibleName = "Открыть ответ 1"},
    {.kind = TextBox, .name = "Place1",    .left = 1860,  .top = 1860, .width = 4200, .height = 855,  .foreColour = blue,     .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Ответ 1"},
    {.kind = TextBox, .name = "Points1",   .left = 6180,  .top = 1860, .width = 1080, .height = 855,  .foreColour = darkBlue, .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Очки ответа 1"},
    {.kind = Button,  .name = "Open2",     .left = 1260,  .top = 3000, .width = 480,  .height = 495,  .caption = "2", .backColour = teal, .tabIndex = 2,  .style = graphical, .accessibleName = "Открыть ответ 2"},
    {.kind = TextBox, .name = "Place2",    .left = 1860,  .top = 2820, .width = 4200, .height = 855,  .foreColour = blue,     .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Ответ 2"},
    {.kind = TextBox, .name = "Points2",   .left = 6180,  .top = 2820, .width = 1080, .height = 855,  .foreColour = darkBlue, .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Очки ответа 2"},
    {.kind = Button,  .name = "Open3",     .left = 1260,  .top = 3960, .width = 480,  .height = 495,  .caption = "3", .backColour = teal, .tabIndex = 3,  .style = graphical, .accessibleName = "Открыть ответ 3"},
    {.kind = TextBox, .name = "Place3",    .left = 1860,  .top = 3780, .width = 4200, .height = 855,  .foreColour = blue,     .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Ответ 3"},
    {.kind = TextBox, .name = "Points3",   .left = 6180,  .top = 3780, .width = 1080, .height = 855,  .foreColour = darkBlue, .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Очки ответа 3"},
    {.kind = Button,  .name = "Open4",     .left = 1260,  .top = 4920, .width = 480,  .height = 495,  .caption = "4", .backColour = teal, .tabIndex = 4,  .style = graphical, .accessibleName = "Открыть ответ 4"},
    {.kind = TextBox, .name = "Place4",    .left = 1860,  .top = 4740, .width = 4200, .height = 855,  .foreColour = blue,     .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Ответ 4"},
    {.kind = TextBox, .name = "Points4",   .left = 6180,  .top = 4740, .width = 1080, .height = 855,  .foreColour = darkBlue, .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Очки ответа 4"},
    {.kind = Button,  .name = "Open5",     .left = 7980,  .top = 2040, .width = 480,  .height = 495,  .caption = "5", .backColour = teal, .tabIndex = 5,  .style = graphical, .accessibleName = "Открыть ответ 5"},
    {.kind = TextBox, .name = "Place5",    .left = 8580,  .top = 1860, .width = 4200, .height = 855,  .foreColour = blue,     .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Ответ 5"},
    {.kind = TextBox, .name = "Points5",   .left = 12900, .top = 1860, .width = 1080, .height = 855,  .foreColour = darkBlue, .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Очки ответа 5"},
    {.kind = Button,  .name = "Open6",     .left = 7980,  .top = 3000, .width = 480,  .height = 495,  .caption = "6", .backColour = teal, .tabIndex = 6,  .style = graphical, .accessibleName = "Открыть ответ 6"},
    {.kind = TextBox, .name = "Place6",    .left = 8580,  .top = 2820, .width = 4200, .height = 855,  .foreColour = blue,     .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Ответ 6"},
    {.kind = TextBox, .name = "Points6",   .left = 12900, .top = 2820, .width = 1080, .height = 855,  .foreColour = darkBlue, .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Очки ответа 6"},
    {.kind = Button,  .name = "Open7",     .left = 7980,  .top = 3960, .width = 480,  .height = 495,  .caption = "7", .backColour = teal, .tabIndex = 7,  .style = graphical, .accessibleName = "Открыть ответ 7"},
    {.kind = TextBox, .name = "Place7",    .left = 8580,  .top = 3780, .width = 4200, .height = 855,  .foreColour = blue,     .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Ответ 7"},
    {.kind = TextBox, .name = "Points7",   .left = 12900, .top = 3780, .width = 1080, .height = 855,  .foreColour = darkBlue, .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Очки ответа 7"},
    {.kind = Button,  .name = "Open8",     .left = 7980,  .top = 4920, .width = 480,  .height = 495,  .caption = "8", .backColour = teal, .tabIndex = 8,  .style = graphical, .accessibleName = "Открыть ответ 8"},
    {.kind = TextBox, .name = "Place8",    .left = 8580,  .top = 4740, .width = 4200, .height = 855,  .foreColour = blue,     .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Ответ 8"},
    {.kind = TextBox, .name = "Points8",   .left = 12900, .top = 4740, .width = 1080, .height = 855,  .foreColour = darkBlue, .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Очки ответа 8"},
    {.kind = TextBox, .name = "Crosses",   .left = 1860,  .top = 5880, .width = 4200, .height = 1215, .foreColour = red,      .alignment = centred, .font = crossFont, .locked = true, .accessibleName = "Промахи"},
    {.kind = Button,  .name = "Cross",     .left = 6180,  .top = 6240, .width = 1080, .height = 495,  .caption = "крест", .tabIndex = 9, .accessibleName = "Промах: поставить крест"},
    {.kind = Label,   .name = "Label2",    .left = 8580,  .top = 6000, .width = 1800, .height = 855,  .caption = "банк", .backColour = orange, .foreColour = white, .alignment = centred, .font = boxFont, .accessibleName = "Банк вопроса"},
    {.kind = TextBox, .name = "Bank",      .left = 10440, .top = 5880, .width = 2340, .height = 1095, .foreColour = blue,     .alignment = centred, .font = titleFont, .locked = true, .accessibleName = "Банк"},
    {.kind = TextBox, .name = "Multiplier",.left = 12900, .top = 5880, .width = 1080, .height = 1095, .foreColour = darkBlue, .alignment = centred, .font = boxFont, .locked = true, .accessibleName = "Множитель банка"},
    {.kind = Button,  .name = "Give1",     .left = 8580,  .top = 7200, .width = 2640, .height = 495,  .caption = "банк первой команде", .backColour = teal, .tabIndex = 10, .style = graphical, .accessibleName = "Отдать банк первой команде"},
    {.kind = Button,  .name = "Give2",     .left = 11340, .top = 7200, .width = 2640, .height = 495,  .caption = "банк второй команде", .backColour = teal, .tabIndex = 11, .style = graphical, .accessibleName = "Отдать банк второй команде"},
    {.kind = Label,   .name = "Label3",    .left = 1860,  .top = 8160, .width = 2880, .height = 855,  .caption = "1 команда", .backColour = orange, .foreColour = white, .alignment = centred, .font = boxFont, .accessibleName = "1 команда"},
    {.kind = TextBox, .name = "Total1",    .left = 4860,  .top = 8040, .width = 2400, .height = 1095, .foreColour = blue,     .alignment = centred, .font = titleFont, .locked = true, .accessibleName = "Итог первой команды"},
    {.kind = Label,   .name = "Label4",    .left = 8580,  .top = 8160, .width = 2880, .height = 855,  .caption = "2 команда", .backColour = orange, .foreColour = white, .alignment = centred, .font = boxFont, .accessibleName = "2 команда"},
    {.kind = TextBox, .name = "Total2",    .left = 11580, .top = 8040, .width = 2400, .height = 1095, .foreColour = blue,     .alignment = centred, .font = titleFont, .locked = true, .accessibleName = "Итог второй команды"},
    {.kind = Label,   .name = "Label5",    .left = 1860,  .top = 9720, .width = 2880, .height = 615,  .caption = "сказал игрок:", .backColour = orange, .foreColour = darkBlue, .alignment = centred, .font = smallFont, .hostOnly = true, .accessibleName = "Что сказал игрок"},
    {.kind = TextBox, .name = "Said",      .left = 4860,  .top = 9600, .width = 5640, .height = 855,  .foreColour = blue,     .tabIndex = 0, .alignment = centred, .font = boxFont, .hostOnly = true, .accessibleName = "Ответ игрока: впишите и нажмите Enter"},
    {.kind = TextBox, .name = "Buttons",   .left = 10620, .top = 9600, .width = 3360, .height = 855,  .foreColour = darkBlue, .alignment = centred, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Кнопки команд"},
    {.kind = TextBox, .name = "Crib",      .left = 1860,  .top = 10620, .width = 12120, .height = 480, .foreColour = darkBlue, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Текст вопроса для ведущего"},
    {.kind = TextBox, .name = "Crib1",     .left = 1860 , .top = 11160, .width = 2940,  .height = 420, .foreColour = darkBlue, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Подсказка 1"},
    {.kind = TextBox, .name = "Crib2",     .left = 4920 , .top = 11160, .width = 2940,  .height = 420, .foreColour = darkBlue, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Подсказка 2"},
    {.kind = TextBox, .name = "Crib3",     .left = 7980 , .top = 11160, .width = 2940,  .height = 420, .foreColour = darkBlue, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Подсказка 3"},
    {.kind = TextBox, .name = "Crib4",     .left = 11040, .top = 11160, .width = 2940,  .height = 420, .foreColour = darkBlue, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Подсказка 4"},
    {.kind = TextBox, .name = "Crib5",     .left = 1860 , .top = 11640, .width = 2940,  .height = 420, .foreColour = darkBlue, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Подсказка 5"},
    {.kind = TextBox, .name = "Crib6",     .left = 4920 , .top = 11640, .width = 2940,  .height = 420, .foreColour = darkBlue, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Подсказка 6"},
    {.kind = TextBox, .name = "Crib7",     .left = 7980 , .top = 11640, .width = 2940,  .height = 420, .foreColour = darkBlue, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Подсказка 7"},
    {.kind = TextBox, .name = "Crib8",     .left = 11040, .top = 11640, .width = 2940,  .height = 420, .foreColour = darkBlue, .font = smallFont, .locked = true, .hostOnly = true, .accessibleName = "Подсказка 8"},
}};
// clang-format on

static_assert(kit::isWellFormed(roundControls));

// The client area is 15240 by 12300 and hallHeight 9360 splits it: every row without hostOnly ends
// above it, the lowest being Total1 and Total2 at 8040 + 1095 = 9135, and every hostOnly row
// starts below it, the highest being Said and Buttons at 9600. The places sit in rows 960 apart
// (1860, 2820, 3780, 4740); each Open button sits 180 lower than its boxes, which centres 495 in
// 855: (855 − 495) / 2 = 180. The right column repeats the left 6720 further across (1860 to
// 8580).
inline constexpr kit::Form roundForm{.name = "Round",
                                     .caption = "Табло раунда",
                                     .backColour = orange,
                                     .clientLeft = 60,
                                     .clientTop = 345,
                                     .clientWidth = 15240,
                                     .clientHeight = 12300,
                                     .startUpPosition = kit::StartUpPosition::WindowsDefault,
                                     .controls = roundControls,
                                     .hallHeight = 9360};

// Right-hand edges meet at 13980: Points5 to Points8 and Multiplier at 12900 + 1080, Give2 at
// 11340 + 2640, Total2 at 11580 + 2400, Crib at 1860 + 12120, and Crib4 and Crib8 at 11040 + 2940.
// The crib lines form two rows of four whose lefts are 3060 apart (2940 wide with 120 between), at
// tops 11160 and 11640; the lower row ends at 12060, inside the client height of 12300. Since the
// assertion is evaluated when compiling, a layout it rejects does not build.
static_assert(kit::hallSeesItsControls(roundForm));

} // namespace rounds
