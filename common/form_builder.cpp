/*
 * Turns a stored Form into Qt widgets and places them. buildForm sizes the window, creates one
 * child per control by its kind and names it after the control, then lays the children out at
 * scale 1 and chains the tab order; both of those later steps find each widget by that name.
 * layOutForm can run again with another scale and origin, moving, refonting and masking the same
 * widgets. PictureCache lets every image of one picture resource share a single looping QMovie.
 */
#include "form_builder.h"

#include "colour_button.h"
#include "colours.h"
#include "kit_font.h"
#include "picture_label.h"
#include "utf8.h"

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace kit {
namespace {

Qt::Alignment labelAlignment(std::optional<Alignment> alignment) {
    // Labels keep their text at the top. Only the horizontal side follows the stored alignment,
    // and no alignment means left.
    switch (alignment.value_or(Alignment::Left)) {
    case Alignment::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

void applyColour(QWidget& widget, QPalette::ColorRole role, std::optional<VbColour> colour) {
    if (colour)
        setRoleColour(widget, role, colourFromVb(*colour));
}

QWidget* buildLabel(const Control& control, QWidget* parent) {
    auto* label = new QLabel(fromUtf8(control.caption.value_or("")), parent);
    label->setAlignment(labelAlignment(control.alignment));
    label->setWordWrap(true);
    // A label fills its background only when it has a back colour; otherwise the window's colour
    // shows through.
    label->setAutoFillBackground(control.backColour.has_value());
    applyColour(*label, QPalette::Window, control.backColour);
    applyColour(*label, QPalette::WindowText, control.foreColour);
    return label;
}

QWidget* buildTextBox(const Control& control, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    // A one-line box always centres its text vertically; the stored alignment is horizontal.
    if (control.alignment == Alignment::Centre)
        box->setAlignment(Qt::AlignCenter);
    else if (control.alignment == Alignment::Right)
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyColour(*box, QPalette::Text, control.foreColour);
    return box;
}

QWidget* buildButton(const Control& control, QWidget* parent) {
    const QString caption = fromUtf8(control.caption.value_or(""));
    QPushButton* button = nullptr;
    // Only graphical buttons use backColour, as a ColourButton's colour; a plain push button
    // ignores it.
    if (control.style == ButtonStyle::Graphical)
        button = new ColourButton(caption, colourFromVb(control.backColour.value_or(0)), parent);
    else
        button = new QPushButton(caption, parent);
    // With auto-default off, a button does not become the default button just by getting focus.
    button->setAutoDefault(false);
    return button;
}

QWidget* buildImage(const Control& control, QWidget* parent, PictureCache& pictures) {
    auto* image = new PictureLabel(parent);
    image->setScaledContents(control.stretch.value_or(false));
    if (control.picture)
        image->setMovie(pictures.movie(*control.picture));
    return image;
}

QWidget* buildControl(const Control& control, QWidget* parent, PictureCache& pictures) {
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Label:
        widget = buildLabel(control, parent);
        break;
    case ControlKind::TextBox:
        widget = buildTextBox(control, parent);
        break;
    case ControlKind::Button:
        widget = buildButton(control, parent);
        break;
    case ControlKind::Image:
        widget = buildImage(control, parent, pictures);
        break;
    }
    // layOutForm and setTabOrder look the widget up by this object name, so control names have to
    // differ among the window's direct children.
    widget->setObjectName(fromUtf8(control.name));
    widget->setAccessibleName(fromUtf8(control.accessibleName));
    const bool takesFocus =
        control.kind == ControlKind::TextBox || control.kind == ControlKind::Button;
    // Only text boxes and buttons take focus, by Tab or by click; labels and images never do.
    widget->setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
    return widget;
}

// Outside the designed window, a control shows only what lies inside `formArea` (all of it
// when the area is empty), as the window's own edge cuts it otherwise.
void cutAtFormEdge(QWidget& widget, const QRect& formArea) {
    const QRect place = widget.geometry();
    // For example, a control at x 900 and 200 wide, in a form area 1000 wide, is shown from 900 to
    // 1000. Its mask is then a rectangle 100 wide starting at its own left edge.
    const QRect shown = formArea.isEmpty() ? place : place.intersected(formArea);
    // A mask left by an earlier layout is cleared once the control lies wholly inside the area
    // again.
    if (shown != place)
        widget.setMask(QRegion(shown.translated(-place.topLeft())));
    else if (!widget.mask().isEmpty())
        widget.clearMask();
}

// Focus moves between text boxes and buttons by tab index; the window opens on the first.
void setTabOrder(const Form& form, QWidget& window) {
    std::vector<const Control*> focusable;
    // A control with no tab index stays out of the chain, even if it takes focus.
    for (const Control& control : form.controls)
        if (control.tabIndex &&
            (control.kind == ControlKind::TextBox || control.kind == ControlKind::Button))
            focusable.push_back(&control);
    // std::ranges::sort is not stable, so two controls with the same index would chain in no fixed
    // order.
    std::ranges::sort(focusable, {}, [](const Control* c) { return *c->tabIndex; });

    QWidget* previous = nullptr;
    for (const Control* control : focusable) {
        auto* widget =
            window.findChild<QWidget*>(fromUtf8(control->name), Qt::FindDirectChildrenOnly);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            widget->setFocus();
        previous = widget;
    }
}

} // namespace

QMovie* PictureCache::movie(std::string_view resource) {
    const QString path = fromUtf8(resource);
    // operator[] adds a null entry for a new path, which the branch below fills. Later calls for
    // the same resource get the same QMovie, parented to m_owner.
    QMovie*& movie = m_movies[path];
    if (!movie) {
        movie = new QMovie(path, "gif", m_owner);
        movie->setCacheMode(QMovie::CacheAll); // loop from memory, not by decoding again
        movie->start();
    }
    return movie;
}

void buildForm(const Form& form, QWidget& window, PictureCache& pictures) {
    window.setObjectName(fromUtf8(form.name));
    window.setWindowTitle(fromUtf8(form.caption));
    const QSize client = formSize(form, 1.0);
    window.setFixedSize(client);
    if (!form.startUpPosition) // no stored placement: the client area goes where it was stored
        window.setGeometry(QRect(
            QPoint(scaledPixels(form.clientLeft, 1.0), scaledPixels(form.clientTop, 1.0)), client));
    window.setAutoFillBackground(true);
    applyColour(window, QPalette::Window, form.backColour);

    for (const Control& control : form.controls)
        buildControl(control, &window, pictures);
    layOutForm(form, window, 1.0, QPoint(0, 0));
    setTabOrder(form, window);
}

void layOutForm(const Form& form, QWidget& window, double scale, QPoint origin) {
    // Controls without a font of their own take the window's.
    if (scale == 1.0)
        window.setFont(QFont());
    else
        window.setFont(kitDefaultFont(scale));
    const QRect formArea(origin, formSize(form, scale));
    // This is true when the window is not exactly the scaled form, for example when the window is
    // larger than it. Only then are controls cut at the form edge; otherwise the empty area passed
    // in clears their masks.
    const bool bandsAround = formArea != window.rect();
    for (const Control& control : form.controls) {
        auto* widget =
            window.findChild<QWidget*>(fromUtf8(control.name), Qt::FindDirectChildrenOnly);
        const QRect place = controlRect(control, scale).translated(origin);
        widget->setGeometry(place);
        if (control.font)
            widget->setFont(kitFont(*control.font, scale));
        if (auto* picture = qobject_cast<PictureLabel*>(widget))
            picture->setScale(scale);
        cutAtFormEdge(*widget, bandsAround ? formArea : QRect());
    }
}

} // namespace kit
