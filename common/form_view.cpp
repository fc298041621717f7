#include "common/form_view.h"

#include "common/colours.h"
#include "common/conversions.h"
#include "common/form_layout.h"
#include "common/kit_error.h"
#include "common/utf8.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// A screen reader announces a form shown on a window of its own as a window (a frame), not as
// a plain area.
QAccessibleInterface* viewAccessible(const QString&, QObject* object) {
    auto* view = dynamic_cast<FormView*>(object);
    if (!view || !view->isWindow())
        return nullptr;
    return new QAccessibleWidget(view, QAccessible::Window);
}

} // namespace

FormView::FormView(const Form& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
    , m_pictures(this) {
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(viewAccessible); });
    buildForm(form, *this, m_pictures);
    m_laidOutSize = size();
}

void FormView::layOut(double scale, QPoint origin) {
    if (scale == m_scale && origin == m_origin && size() == m_laidOutSize)
        return;
    m_scale = scale;
    m_origin = origin;
    m_laidOutSize = size();
    layOutForm(m_form, *this, m_scale, m_origin);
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
    anyControl(name)->setVisible(visible);
}

void FormView::resetTextBoxes() {
    for (const Control& description : m_form.controls)
        if (description.kind == ControlKind::TextBox)
            resetTextBox(description, *findChild<QLineEdit*>(fromUtf8(description.name),
                                                             Qt::FindDirectChildrenOnly));
    clearFloatFlags();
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

void FormView::throwWrongKind(ControlName name) {
    throw KitError(u"Элемент «%1» не подходит для этого действия.\nЭто ошибка программы: "
                   u"сообщите о ней разработчикам."_s.arg(fromUtf8(name.text())));
}

} // namespace kit
