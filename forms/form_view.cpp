/*
 * Builds a form description's controls as direct children of one widget, places them at a scale
 * and origin, and reads and writes their texts, text colours and visibility by object name. Every
 * lookup uses findChild over direct children only, and a name the view lacks becomes a KitError.
 * Each constructor installs, once per process, an accessibility factory that presents a
 * picture-only view and its controls as graphics and a top-level view as a window. Overlay labels
 * are laid out with the form through m_overlays but never enter state(), and subclasses hook in
 * through showsControl, textShown and laidOut.
 */
#include "forms/form_view.h"

#include "forms/colours.h"
#include "forms/conversions.h"
#include "forms/form_layout.h"
#include "forms/picture_accessible.h"
#include "messages/kit_error.h"
#include "messages/utf8.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// A screen reader announces a form shown on a window of its own as a window (a frame), not as
// a plain area; a view that is a picture alone, and every control in it, as a plain graphic
// with no text to read or edit.
QAccessibleInterface* viewAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The widget asked about may be a view itself or a control whose parent is a view, so both
    // casts are tried.
    auto* view = dynamic_cast<FormView*>(widget);
    auto* parentView = dynamic_cast<FormView*>(widget->parentWidget());
    // A picture-only view is checked before its window role, so a picture on a window of its own
    // still reads as a picture.
    if (view && view->isPictureOnly())
        return new PictureAccessible(view);
    if (parentView && parentView->isPictureOnly())
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // Returning nullptr leaves every other widget to Qt's own accessible interfaces.
    if (!view || !view->isWindow())
        return nullptr;
    return new QAccessibleWidget(view, QAccessible::Window);
}

void installAccessibleFactory() {
    // Every constructor calls this, so the once_flag keeps the factory from being registered more
    // than once.
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(viewAccessible); });
}

} // namespace

FormView::FormView(const Form& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
    , m_pictures(this) {
    installAccessibleFactory();
    buildControls(m_pictures);
}

// Virtual calls made while FormView is still being constructed reach only FormView's own versions,
// so a subclass calls buildControls after its own construction to make isPictureOnly and the other
// hooks answer as the subclass.
FormView::FormView(const Form& form, QWidget* parent, Unbuilt)
    : QWidget(parent)
    , m_form(form)
    , m_pictures(this) {
    installAccessibleFactory();
}

void FormView::buildControls(PictureCache& pictures) {
    buildForm(m_form, *this, pictures);
    // Because m_scale and m_origin start at 1.0 and (0, 0), a first layOut(1.0, QPoint(0, 0)) at
    // this unchanged size returns early.
    m_laidOutSize = size();
}

void FormView::layOut(double scale, QPoint origin) {
    // The exact comparison works because layOutToFill at an unchanged size computes the same scale
    // and origin again, so repeated resizes to one size do not place the controls anew.
    if (scale == m_scale && origin == m_origin && size() == m_laidOutSize)
        return;
    m_scale = scale;
    m_origin = origin;
    m_laidOutSize = size();
    layOutForm(m_form, *this, m_scale, m_origin, m_overlays);
    // Every text box gets textShown after the new placement, before the subclass's laidOut hook
    // runs.
    for (QLineEdit* box : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        textShown(*box);
    laidOut();
}

void FormView::addOverlay(const Control& overlay) {
    if (overlay.kind != ControlKind::Label)
        throw KitError(u"Элемент «%1» поверх окна может быть только надписью.\nЭто ошибка "
                       u"программы: сообщите о ней разработчикам."_s.arg(fromUtf8(overlay.name)));
    // The kind check above is what the cast to QLabel relies on.
    auto* label = static_cast<QLabel*>(buildControl(overlay, this, m_pictures));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->hide();
    m_overlays.push_back(overlay);
    // showOverlay requires both the child label and this entry, so a plain control that shares the
    // name is never treated as an overlay.
    m_overlayTexts[label->objectName()] = {};
    // The form is laid out again at the current scale and origin so the new label is placed at
    // once.
    layOutForm(m_form, *this, m_scale, m_origin, m_overlays);
}

void FormView::showOverlay(std::string_view name, const OverlayText& text) {
    const QString key = fromUtf8(name);
    auto* label = findChild<QLabel*>(key, Qt::FindDirectChildrenOnly);
    if (!label || !m_overlayTexts.contains(key))
        throw KitError(u"В окне нет надписи «%1».\nЭто ошибка программы: сообщите о ней "
                       u"разработчикам."_s.arg(key));
    m_overlayTexts[key] = text;
    label->setText(text.text);
    const auto description = std::ranges::find(m_overlays, name, &Control::name);
    // With no spoken text given, the screen reader gets the accessible name from the overlay's
    // description.
    label->setAccessibleName(text.spoken.isEmpty() ? fromUtf8(description->accessibleName)
                                                   : text.spoken);
    setRoleColour(*label, QPalette::WindowText, colourFromBgr(text.colour));
    label->setVisible(!text.text.isEmpty());
}

void FormView::showOverlaysOf(const FormView& other) {
    // Only overlays this view also has, and whose text differs, are shown again; the QString key
    // goes back to UTF-8 for showOverlay.
    for (const auto& [name, text] : other.overlays())
        if (m_overlayTexts.contains(name) && m_overlayTexts[name] != text)
            showOverlay(name.toStdString(), text);
}

void FormView::layOutToFill() {
    const double scale = fitScale(m_form, size());
    layOut(scale, centredOrigin(m_form, scale, size()));
}

QRect FormView::formArea() const {
    return QRect(m_origin, formSize(m_form, m_scale));
}

QString FormView::text(ControlName name) const {
    const QString text = control<QLineEdit>(name)->text();
    clearFloatFlags();
    return text;
}

void FormView::setText(ControlName name, const QString& text) {
    control<QLineEdit>(name)->setText(text);
    clearFloatFlags();
}

void FormView::setTextColour(ControlName name, BgrColour colour) {
    setRoleColour(*control<QLineEdit>(name), QPalette::Text, colourFromBgr(colour));
    clearFloatFlags();
}

void FormView::setControlVisible(ControlName name, bool visible) {
    // Any kind of control may be shown or hidden, unlike the text calls, which require a
    // QLineEdit.
    anyControl(name)->setVisible(visible);
}

FormState FormView::state() const {
    FormState state;
    for (const Control& description : m_form.controls) {
        const QString name = fromUtf8(description.name);
        const auto* widget = findChild<const QWidget*>(name, Qt::FindDirectChildrenOnly);
        ControlState control{
            .name = name, .text = {}, .textColour = {}, .visible = !widget->isHidden()};
        if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
            control.text = box->text();
            control.textColour = box->palette().color(QPalette::Text);
        }
        state.push_back(std::move(control));
    }
    return state;
}

void FormView::showState(const FormState& state) {
    for (const ControlState& control : state) {
        auto* widget = findChild<QWidget*>(control.name, Qt::FindDirectChildrenOnly);
        if (!widget)
            continue; // a state of another form shows nothing here
        // A subclass's showsControl can keep a control hidden even where the state marks it
        // visible.
        widget->setVisible(control.visible && showsControl(*widget));
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            // Text is set only when it differs, so textShown runs and QLineEdit's undo history and
            // cursor are reset only for boxes that actually change.
            if (box->text() != control.text) {
                box->setText(control.text);
                textShown(*box);
            }
            if (box->palette().color(QPalette::Text) != control.textColour)
                setRoleColour(*box, QPalette::Text, control.textColour);
        }
    }
}

void FormView::resetTextBoxes() {
    for (const Control& description : m_form.controls)
        if (description.kind == ControlKind::TextBox)
            resetTextBox(description, *findChild<QLineEdit*>(fromUtf8(description.name),
                                                             Qt::FindDirectChildrenOnly));
    clearFloatFlags();
}

void FormView::endTypingHistory() {
    for (QLineEdit* box : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        // A box with nothing to undo or redo is left as it is, its cursor and selection untouched.
        if (!box->isUndoAvailable() && !box->isRedoAvailable())
            continue;
        const int cursor = box->cursorPosition();
        const int start = box->selectionStart();
        const int length = box->selectionLength();
        const bool modified = box->isModified();
        // QLineEdit::setText clears the undo and redo history but also moves the cursor, drops the
        // selection and clears the modified flag, so all three are saved above and restored below.
        box->setText(box->text()); // the same text, its history gone
        if (start < 0)
            box->setCursorPosition(cursor);
        else if (cursor == start) // selected backwards: the cursor stays at the start
            box->setSelection(start + length, -length);
        else
            box->setSelection(start, length);
        box->setModified(modified);
    }
}

// A name is proven to stand in the forms it was made for; only a name used on a view of some
// other form fails here, which is a fault of the program itself.
QWidget* FormView::anyControl(ControlName name) const {
    auto* widget = findChild<QWidget*>(fromUtf8(name.text()), Qt::FindDirectChildrenOnly);
    if (!widget)
        throw KitError(u"В окне нет элемента «%1».\nЭто ошибка программы: сообщите о ней "
                       u"разработчикам."_s.arg(fromUtf8(name.text())));
    return widget;
}

// Being static and never returning lets control<> return its cast widget with no further branch.
void FormView::throwWrongKind(ControlName name) {
    throw KitError(u"Элемент «%1» не подходит для этого действия.\nЭто ошибка программы: "
                   u"сообщите о ней разработчикам."_s.arg(fromUtf8(name.text())));
}

} // namespace kit
