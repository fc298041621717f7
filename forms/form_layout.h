#pragma once

#include "forms/form_description.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <span>

class QWidget;

namespace kit {

// Where a form's controls stand at a scale: 1 is the window as it was designed, 96 pixels to
// the inch, where 15 twips make one pixel; Qt's high-DPI scaling then does the rest. Every
// place and size is rounded on its own from its twips, so 1 gives exactly the designed pixels
// and any other scale is the same layout, uniformly larger or smaller.
constexpr double twipsPerPixel = 15.0;

int scaledPixels(Twips twips, double scale);

QRect controlRect(const Control& control, double scale);

QSize formSize(const Form& form, double scale);

// The largest scale at which the whole form fits into `area`, the same across and down.
double fitScale(const Form& form, QSize area);

// The form at `scale`, centred in `area`: where its top-left corner goes. The bands left over
// on either side differ by a pixel at most.
QPoint centredOrigin(const Form& form, double scale, QSize area);

// The font a control is given at `scale`: its own, or the default font.
QFont controlFont(const Control& control, double scale);

// Places every control of a form built on `view` at `scale`, the form's top-left corner at
// `origin`: each control's rectangle and font, and its picture's scale. Where the form leaves
// bands of the view free, a control reaching past the form's edge is cut at that edge, as the
// designed window's own edge cuts it. At scale 1 and origin (0, 0) this is the designed window.
// `extras` are controls that the kit adds over empty parts of the form, placed alike.
void layOutForm(const Form& form, QWidget& view, double scale, QPoint origin,
                std::span<const Control> extras = {});

} // namespace kit
