#pragma once

// The colours and the box face that the kit's forms share, by the names their tables use.

#include "forms/form_description.h"

namespace kit::palette {

inline constexpr BgrColour orange = 0x000080FF; // the ground of the boards and scoreboards
inline constexpr BgrColour blue = 0x00FF0000;
inline constexpr BgrColour darkBlue = 0x00C00000;
inline constexpr BgrColour teal = 0x00C0C000;
inline constexpr BgrColour white = 0x00FFFFFF;
inline constexpr BgrColour red = 0x000000FF;

// The face of the boards' answer and points boxes.
inline constexpr Font boxFont{.size = 202500};

} // namespace kit::palette
