#pragma once

#include "form_description.h"

#include <QColor>
#include <QPalette>

namespace kit {

// &H00BBGGRR& as a colour; a system colour &H800000nn& as the fixed colour the kit gives it.
QColor colourFromVb(VbColour colour);

// The one light palette of every window, whatever the desktop's theme: text boxes are white,
// so white text in them cannot be seen.
QPalette kitPalette();

} // namespace kit
