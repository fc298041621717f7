/*
 * Turns a constant form description into Qt widgets on a view. buildForm sizes and colours the
 * view, creates one widget per control through buildControl, hands placement to layOutForm at
 * scale 1, then chains the tab order. Every widget's object name is its control's name, and layout
 * and tab order later find widgets by that name among the view's direct children, so the names
 * must be set first. PictureCache creates one running QMovie per resource path, parented to its
 * owner, and hands that same movie to every image that shows it.
 */
#include "forms/form_builder.h"

#include "forms/colour_button.h"
#include "forms/colours.h"
#include "forms/form_layout.h"
#include "forms/picture_label.h"
#include "messages/utf8.h"

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace kit {
namespace {

// With no alignment stored, text goes left. A label's text always stays at the top, so Right gives
// AlignRight | AlignTop.
Qt::Alignment labelAlignment(std::optional<Alignment> alignment) {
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

// When no colour is stored, the widget's palette role is left alone and the platform default
// shows.
void applyColour(QWidget& widget, QPalette::ColorRole role, std::optional<BgrColour> colour) {
    if (colour)
        setRoleColour(widget, role, colourFromBgr(*colour));
}

QWidget* buildLabel(const Control& control, QWidget* parent) {
    auto* label = new QLabel(fromUtf8(control.caption.value_or("")), parent);
    label->setAlignment(labelAlignment(control.alignment));
    label->setWordWrap(true);
    // Only a label with a stored back colour fills its own background; any other label lets its
    // parent show through.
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
    // A locked box is read-only here, and buildControl also keeps the focus off it.
    box->setReadOnly(control.locked.value_or(false));
    return box;
}

QWidget* buildButton(const Control& control, QWidget* parent) {
    const QString caption = fromUtf8(control.caption.value_or(""));
    QPushButton* button = nullptr;
    // The 0 fallback is never used for a well-formed form, because propertiesFitKinds requires
    // every graphical button to store a colour.
    if (control.style == ButtonStyle::Graphical)
        button = new ColourButton(caption, colourFromBgr(control.backColour.value_or(0)), parent);
    else
        button = new QPushButton(caption, parent);
    // This keeps the button from becoming a default button that the Enter key presses.
    button->setAutoDefault(false);
    return button;
}

QWidget* buildImage(const Control& control, QWidget* parent, PictureCache& pictures) {
    // The label starts with its designed pixel size at scale 1; layOutForm later gives it the
    // current scale.
    auto* image = new PictureLabel(controlRect(control, 1.0).size(), parent);
    image->setScaledContents(control.stretch.value_or(false));
    if (control.picture)
        image->setMovie(pictures.movie(*control.picture));
    return image;
}

} // namespace

// Every ControlKind has a case in the switch, so widget is set before it is named below.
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
    widget->setObjectName(fromUtf8(control.name));
    widget->setAccessibleName(fromUtf8(control.accessibleName));
    // Only unlocked text boxes and buttons take focus. A locked box, a label or an image is
    // skipped both by Tab and by clicks.
    const bool takesFocus =
        (control.kind == ControlKind::TextBox && !control.locked.value_or(false)) ||
        control.kind == ControlKind::Button;
    widget->setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
    return widget;
}

namespace {

// Focus moves between text boxes and buttons by tab index; the window opens on the first.
void setTabOrder(const Form& form, QWidget& view) {
    // Controls without a tab index are left out. Sorting by index means indexes 2, 0, 1 are
    // chained in the order 0, 1, 2.
    std::vector<const Control*> focusable;
    for (const Control& control : form.controls)
        if (control.tabIndex &&
            (control.kind == ControlKind::TextBox || control.kind == ControlKind::Button))
            focusable.push_back(&control);
    std::ranges::sort(focusable, {}, [](const Control* c) { return *c->tabIndex; });

    QWidget* previous = nullptr;
    for (const Control* control : focusable) {
        // This lookup depends on buildControl having named each widget after its control.
        auto* widget =
            view.findChild<QWidget*>(fromUtf8(control->name), Qt::FindDirectChildrenOnly);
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
    // For a new path, operator[] inserts a null entry, so the movie is created once and every
    // later call returns the same one.
    QMovie*& movie = m_movies[path];
    if (!movie) {
        movie = new QMovie(path, "gif", m_owner);
        movie->setCacheMode(QMovie::CacheAll); // loop from memory, not by decoding again
        // One movie started once keeps every image that shares it on the same frame.
        movie->start();
    }
    return movie;
}

void resetTextBox(const Control& control, QLineEdit& box) {
    box.setText(QString()); // forgets the typing to undo as well
    // A fresh palette drops any colour set since the box was built; then the stored text colour
    // goes back on.
    box.setPalette(QPalette());
    applyColour(box, QPalette::Text, control.foreColour);
}

void buildForm(const Form& form, QWidget& view, PictureCache& pictures) {
    view.setObjectName(fromUtf8(form.name));
    view.setWindowTitle(fromUtf8(form.caption));
    // At scale 1 there are 15 twips to a pixel, so a client area of 6000 × 4500 twips is 400 × 300
    // pixels.
    const QSize client = formSize(form, 1.0);
    view.setFixedSize(client);
    if (!form.startUpPosition) // no stored placement: the client area goes where it was stored
        view.setGeometry(QRect(
            QPoint(scaledPixels(form.clientLeft, 1.0), scaledPixels(form.clientTop, 1.0)), client));
    view.setAutoFillBackground(true);
    applyColour(view, QPalette::Window, form.backColour);

    for (const Control& control : form.controls)
        buildControl(control, &view, pictures);
    // Placement runs only after every control exists, because layOutForm finds each widget by its
    // name.
    layOutForm(form, view, 1.0, QPoint(0, 0));
    setTabOrder(form, view);
}

} // namespace kit
