#pragma once

#include "forms/form_description.h"

#include <QFont>
#include <QString>

namespace kit {

// The one face of every text in the kit: "Comic Sans MS" where it is installed, elsewhere the
// bundled Comic Relief, which has the same metrics and Cyrillic letters too.
QString kitFontFamily();

// A stored font at its exact size: 20.25 points stays 20.25; on a window drawn at another
// scale, that size times the scale.
QFont kitFont(const Font& font, double scale = 1.0);

// For controls that store no font of their own, and for message boxes.
QFont kitDefaultFont(double scale = 1.0);

} // namespace kit
