#include "forms/form_layout.h"

#include "forms/kit_font.h"
#include "forms/picture_label.h"
#include "messages/utf8.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// A control shows only what lies inside `formArea` (all of it when the area is empty).
void cutAtFormEdge(QWidget& widget, const QRect& formArea) {
    const QRect place = widget.geometry();
    const QRect shown = formArea.isEmpty() ? place : place.intersected(formArea);
    if (shown != place)
        widget.setMask(QRegion(shown.translated(-place.topLeft())));
    else if (!widget.mask().isEmpty())
        widget.clearMask();
}

} // namespace

int scaledPixels(Twips twips, double scale) {
    return int(std::lround(twips * scale / twipsPerPixel));
}

QRect controlRect(const Control& control, double scale) {
    return QRect(scaledPixels(control.left, scale), scaledPixels(control.top, scale),
                 scaledPixels(control.width, scale), scaledPixels(control.height, scale));
}

QSize formSize(const Form& form, double scale) {
    return QSize(scaledPixels(form.clientWidth, scale), scaledPixels(form.clientHeight, scale));
}

double fitScale(const Form& form, QSize area) {
    const double across = area.width() * twipsPerPixel / form.clientWidth;
    const double down = area.height() * twipsPerPixel / form.clientHeight;
    return std::min(across, down);
}

QPoint centredOrigin(const Form& form, double scale, QSize area) {
    const QSize size = formSize(form, scale);
    return QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

QFont controlFont(const Control& control, double scale) {
    return control.font ? kitFont(*control.font, scale) : kitDefaultFont(scale);
}

void layOutForm(const Form& form, QWidget& view, double scale, QPoint origin,
                std::span<const Control> extras) {
    // Controls without a font of their own take the view's: the default font at this scale.
    view.setFont(kitDefaultFont(scale));
    const QRect formArea(origin, formSize(form, scale));
    // In a window of the form's own size, the window's edge is the form's edge.
    const QRect cutAt = formArea == view.rect() ? QRect() : formArea;
    const auto place = [&](const Control& control) {
        auto* widget = view.findChild<QWidget*>(fromUtf8(control.name), Qt::FindDirectChildrenOnly);
        widget->setGeometry(controlRect(control, scale).translated(origin));
        if (control.font)
            widget->setFont(kitFont(*control.font, scale));
        if (auto* picture = qobject_cast<PictureLabel*>(widget))
            picture->setScale(scale);
        cutAtFormEdge(*widget, cutAt);
    };
    std::ranges::for_each(form.controls, place);
    std::ranges::for_each(extras, place);
}

} // namespace kit
