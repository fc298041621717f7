#pragma once

#include "forms/form_description.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace kit {

// 0x00BBGGRR as a colour; a system colour 0x800000nn as the fixed colour the kit gives it.
QColor colourFromBgr(BgrColour colour);

// The one light palette of every window, whatever the desktop's theme: text boxes are white,
// so white text in them cannot be seen.
QPalette kitPalette();

// Gives one colour role of a widget's palette a new colour (its text, its background).
void setRoleColour(QWidget& widget, QPalette::ColorRole role, QColor colour);

} // namespace kit
