#include "forms/form_picture.h"

#include "forms/fitted_text.h"
#include "forms/form_layout.h"
#include "messages/utf8.h"

#include <QLineEdit>
#include <algorithm>

namespace kit {

// Its controls are built here, once it is a picture: a screen reader sees them as a picture's.
FormPicture::FormPicture(const FormView& original, QWidget* parent)
    : FormView(hallPart(original.form()), parent, Unbuilt{}) {
    buildControls(original.pictures());
    for (const Control& overlay : original.overlayControls())
        addOverlay(overlay);
    showOverlaysOf(original);
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setFocusPolicy(Qt::NoFocus);
        control->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A box of a picture never draws a text cursor, whatever sets its text or its cursor.
    for (QLineEdit* box : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        box->setReadOnly(true);
    // Buttons are the host's tools, and some controls are the host's alone: where one stands,
    // the picture shows the form's colour.
    for (const Control& description : form().controls) {
        auto* widget = findChild<QWidget*>(fromUtf8(description.name), Qt::FindDirectChildrenOnly);
        if (description.kind == ControlKind::Button || description.hostOnly.value_or(false)) {
            widget->hide();
            m_hostsOnly.insert(widget);
        }
    }
}

bool FormPicture::showsControl(const QWidget& control) const {
    return !m_hostsOnly.contains(&control);
}

// A picture shows each box's text whole: in a smaller size of its font where it is longer than
// the box. A window the host types in keeps its boxes as designed.
void FormPicture::textShown(QLineEdit& box) {
    const auto description = std::ranges::find_if(form().controls, [&box](const Control& control) {
        return fromUtf8(control.name) == box.objectName();
    });
    fitTextToBox(box, controlFont(*description, scale()));
}

} // namespace kit
