#include "form_window.h"

#include "colours.h"
#include "conversions.h"
#include "kit_error.h"
#include "utf8.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// A screen reader announces a program's window as a window (a frame), not as a plain area.
QAccessibleInterface* windowAccessible(const QString&, QObject* object) {
    auto* window = dynamic_cast<FormWindow*>(object);
    if (!window || !window->isWindow())
        return nullptr;
    return new QAccessibleWidget(window, QAccessible::Window);
}

} // namespace

FormWindow::FormWindow(const Form& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
    , m_pictures(this) {
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(windowAccessible); });
    buildForm(form, *this, m_pictures);
}

QString FormWindow::text(std::string_view name) const {
    const QString text = control<QLineEdit>(name)->text();
    clearFloatFlags();
    return text;
}

void FormWindow::setText(std::string_view name, const QString& text) {
    control<QLineEdit>(name)->setText(text);
    clearFloatFlags();
}

void FormWindow::setTextColour(std::string_view name, VbColour colour) {
    setRoleColour(*control<QLineEdit>(name), QPalette::Text, colourFromVb(colour));
    clearFloatFlags();
}

void FormWindow::onClick(std::string_view name, Handler handler) {
    // Wiring happens once at start: a wrong name there is a fault of the program itself.
    auto* button =
        qobject_cast<QPushButton*>(findChild<QWidget*>(fromUtf8(name), Qt::FindDirectChildrenOnly));
    if (!button)
        qFatal("No button named %.*s", int(name.size()), name.data());
    QObject::connect(button, &QPushButton::clicked, this,
                     [this, handler = std::move(handler)] { runClick(handler); });
}

QWidget* FormWindow::anyControl(std::string_view name) const {
    auto* widget = findChild<QWidget*>(fromUtf8(name), Qt::FindDirectChildrenOnly);
    if (!widget)
        throw KitError(u"В окне нет элемента «%1».\nЭто ошибка программы: сообщите о ней "
                       u"разработчикам."_s.arg(fromUtf8(name)));
    return widget;
}

void FormWindow::throwWrongKind(std::string_view name) const {
    throw KitError(u"Элемент «%1» не подходит для этого действия.\nЭто ошибка программы: "
                   u"сообщите о ней разработчикам."_s.arg(fromUtf8(name)));
}

void FormWindow::runClick(const Handler& handler) {
    try {
        handler();
    } catch (const KitError& error) {
        showError(error.message());
    } catch (const std::exception& error) {
        showError(u"Непредвиденная ошибка: %1\nПовторите действие; если ошибка не уходит, "
                  u"перезапустите программу."_s.arg(QString::fromLocal8Bit(error.what())));
    }
}

void FormWindow::showError(const QString& message) {
    if (m_reportError)
        m_reportError(message);
    else
        QMessageBox::warning(this, windowTitle(), message);
}

} // namespace kit
