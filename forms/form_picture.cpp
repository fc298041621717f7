#include "forms/form_picture.h"

#include "forms/fitted_text.h"
#include "forms/form_layout.h"
#include "messages/utf8.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace kit {
namespace {

// The teams' figures stand as large against their boxes on every board of the kit: 36 points in
// a box 1095 twips high (round's totals and bank, the scoreboards' points and totals). A team's
// name takes the same share of its label's height, at the form's scale.
constexpr double namePointsPerTwip = 36.0 / 1095;

QFont nameFont(const Control& label, double scale) {
    QFont font = controlFont(label, scale);
    font.setPointSizeF(label.height * namePointsPerTwip * scale);
    return font;
}

} // namespace

FormPicture::FormPicture(const FormView& original, QWidget* parent)
    : FormPicture(original.form(), original.overlayControls(), &original.pictures(), parent) {
    showOverlaysOf(original);
}

FormPicture::FormPicture(const Form& form, std::span<const Control> overlays, QWidget* parent)
    : FormPicture(form, overlays, nullptr, parent) {}

// Its controls are built here, once it is a picture: a screen reader sees them as a picture's.
FormPicture::FormPicture(const Form& form, std::span<const Control> overlays,
                         PictureCache* pictures, QWidget* parent)
    : FormView(hallPart(form), parent, Unbuilt{}) {
    buildControls(pictures ? *pictures : this->pictures());
    for (const Control& overlay : overlays)
        addOverlay(overlay);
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
    for (const Control& description : this->form().controls) {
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

const Control& FormPicture::description(const QString& name) const {
    return *std::ranges::find_if(form().controls, [&name](const Control& control) {
        return fromUtf8(control.name) == name;
    });
}

// A picture shows each box's text whole: in a smaller size of its font where it is longer than
// the box. A window the host types in keeps its boxes as designed.
void FormPicture::textShown(QLineEdit& box) {
    fitTextToBox(box, controlFont(description(box.objectName()), scale()));
}

void FormPicture::renameCaptions(const std::map<QString, QString>& captions) {
    for (const Control& control : form().controls) {
        if (control.kind != ControlKind::Label || !control.caption)
            continue;
        const auto renamed = captions.find(fromUtf8(*control.caption));
        if (renamed == captions.end())
            continue;
        const QString name = fromUtf8(control.name);
        auto* label = findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
        label->setText(renamed->second);
        label->setAccessibleName(renamed->second);
        // One line in the middle of the label, as a box shows its text.
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(false);
        m_renamed.insert(name);
    }
    fitRenamedCaptions();
}

void FormPicture::laidOut() {
    fitRenamedCaptions();
}

void FormPicture::fitRenamedCaptions() {
    for (const QString& name : m_renamed)
        fitTextToLabel(*findChild<QLabel*>(name, Qt::FindDirectChildrenOnly),
                       nameFont(description(name), scale()));
}

} // namespace kit
