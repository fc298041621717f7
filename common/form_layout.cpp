/*
 * Converts the form's twips into pixels at a scale. Each coordinate is rounded on its own, the
 * fitting scale takes the tighter of its two directions, and the centring origin halves the room
 * left over.
 */
#include "form_layout.h"

#include <algorithm>
#include <cmath>

namespace kit {

int scaledPixels(Twips twips, double scale) {
    // Example: 1440 twips at scale 1.5 gives 1440 × 1.5 / 15 = 144 pixels, and at scale 1 gives
    // 96.
    return int(std::lround(twips * scale / 15.0));
}

QRect controlRect(const Control& control, double scale) {
    return QRect(scaledPixels(control.left, scale), scaledPixels(control.top, scale),
                 scaledPixels(control.width, scale), scaledPixels(control.height, scale));
}

QSize formSize(const Form& form, double scale) {
    return QSize(scaledPixels(form.clientWidth, scale), scaledPixels(form.clientHeight, scale));
}

double fitScale(const Form& form, QSize area) {
    const double across = area.width() * 15.0 / form.clientWidth;
    const double down = area.height() * 15.0 / form.clientHeight;
    return std::min(across, down);
}

QPoint centredOrigin(const Form& form, double scale, QSize area) {
    const QSize size = formSize(form, scale);
    // Integer halving: 601 spare pixels put the form 300 from the left and 301 from the right.
    return QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

} // namespace kit
