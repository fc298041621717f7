#pragma once

#include "form_description.h"

#include <QRect>
#include <QSize>

namespace kit {

// Where a window's controls stand at a scale: 1 is the window as it was designed, 96 pixels to
// the inch, where 15 twips make one pixel; Qt's high-DPI scaling then does the rest. Every
// place and size is rounded on its own from its twips, so 1 gives exactly the designed pixels
// and any other scale is the same layout, uniformly larger or smaller.
int scaledPixels(Twips twips, double scale);

QRect controlRect(const Control& control, double scale);

QSize formSize(const Form& form, double scale);

// The largest scale at which the whole form fits into `area`, the same across and down.
double fitScale(const Form& form, QSize area);

// The form at `scale`, centred in `area`: where its top-left corner goes. The bands left over
// on either side differ by a pixel at most.
QPoint centredOrigin(const Form& form, double scale, QSize area);

} // namespace kit
