/*
 * The board's control names are gathered here as constants checked against both builds' control
 * lists, finaleControls and bigControls. Code elsewhere uses these constants instead of raw
 * strings, so it refers to controls that exist in either window. Each constant is built by one
 * call of `named` during constant initialisation. Adding a name here therefore requires it in both
 * lists, and renaming a control in one form breaks this header rather than failing at run time.
 */
#pragma once

// The controls of the final-game board by name: each name is proven, when compiling, to stand
// in the windows of both builds.

#include "board/big_form.h"
#include "board/finale_form.h"

namespace board::control {

// This one lookup object serves every name below; it holds both builds' lists, and a name counts
// only if both contain it.
inline constexpr kit::ControlNames named{finaleControls, bigControls};

// Text1 to Text23 follow the forms' own numbering; a gap or a new number here must also exist in
// both forms.
inline constexpr kit::ControlName Text1 = named("Text1");
inline constexpr kit::ControlName Text2 = named("Text2");
inline constexpr kit::ControlName Text3 = named("Text3");
inline constexpr kit::ControlName Text4 = named("Text4");
inline constexpr kit::ControlName Text5 = named("Text5");
inline constexpr kit::ControlName Text6 = named("Text6");
inline constexpr kit::ControlName Text7 = named("Text7");
inline constexpr kit::ControlName Text8 = named("Text8");
inline constexpr kit::ControlName Text9 = named("Text9");
inline constexpr kit::ControlName Text10 = named("Text10");
inline constexpr kit::ControlName Text11 = named("Text11");
inline constexpr kit::ControlName Text12 = named("Text12");
inline constexpr kit::ControlName Text13 = named("Text13");
inline constexpr kit::ControlName Text14 = named("Text14");
inline constexpr kit::ControlName Text15 = named("Text15");
inline constexpr kit::ControlName Text16 = named("Text16");
inline constexpr kit::ControlName Text17 = named("Text17");
inline constexpr kit::ControlName Text18 = named("Text18");
inline constexpr kit::ControlName Text19 = named("Text19");
inline constexpr kit::ControlName Text20 = named("Text20");
inline constexpr kit::ControlName Text21 = named("Text21");
inline constexpr kit::ControlName Text22 = named("Text22");
inline constexpr kit::ControlName Text23 = named("Text23");
// Command1 to Command13 go through the same check as the Text names.
inline constexpr kit::ControlName Command1 = named("Command1");
inline constexpr kit::ControlName Command2 = named("Command2");
inline constexpr kit::ControlName Command3 = named("Command3");
inline constexpr kit::ControlName Command4 = named("Command4");
inline constexpr kit::ControlName Command5 = named("Command5");
inline constexpr kit::ControlName Command6 = named("Command6");
inline constexpr kit::ControlName Command7 = named("Command7");
inline constexpr kit::ControlName Command8 = named("Command8");
inline constexpr kit::ControlName Command9 = named("Command9");
inline constexpr kit::ControlName Command10 = named("Command10");
inline constexpr kit::ControlName Command11 = named("Command11");
inline constexpr kit::ControlName Command12 = named("Command12");
inline constexpr kit::ControlName Command13 = named("Command13");
// Label1, Image1 and Image2 are single controls, each checked in both windows like the rest.
inline constexpr kit::ControlName Label1 = named("Label1");
inline constexpr kit::ControlName Image1 = named("Image1");
inline constexpr kit::ControlName Image2 = named("Image2");

} // namespace board::control
