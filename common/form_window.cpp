#include "form_window.h"

#include "colours.h"
#include "conversions.h"
#include "kit_error.h"
#include "show_keys.h"
#include "utf8.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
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
    m_laidOutSize = size();
    installShowKeys(*this);
}

void FormWindow::setZoom(double zoom) {
    m_zoom = zoom;
    if (!isFullScreen())
        setFixedSize(formSize(m_form, m_zoom));
}

void FormWindow::setFullScreen(bool fullScreen) {
    if (fullScreen == isFullScreen())
        return;
    if (fullScreen) {
        // A window of fixed size is one that a window manager may refuse to fill the screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
    } else {
        showNormal();
        setFixedSize(formSize(m_form, m_zoom));
    }
}

QRect FormWindow::formArea() const {
    return QRect(m_origin, formSize(m_form, m_scale));
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWindowSize();
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        followWindowSize();
}

// Full screen fits the form to whatever size the screen gave the window; a window has the zoom.
void FormWindow::followWindowSize() {
    double scale = m_zoom;
    QPoint origin(0, 0);
    if (isFullScreen()) {
        scale = fitScale(m_form, size());
        origin = centredOrigin(m_form, scale, size());
    }
    if (scale == m_scale && origin == m_origin && size() == m_laidOutSize)
        return;
    m_scale = scale;
    m_origin = origin;
    m_laidOutSize = size();
    layOutForm(m_form, *this, m_scale, m_origin);
}

void FormWindow::onUndo(Handler handler) {
    auto* shortcut = new QShortcut(QKeySequence::Undo, this);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [this, handler = std::move(handler)] { runClick(handler); });
    for (QLineEdit* box : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        box->installEventFilter(this);
}

// A text box claims Ctrl+Z for its own undo even with nothing to undo; then it is let go.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (box && key->matches(QKeySequence::Undo) && !box->isUndoAvailable())
            return true; // not accepted: the window's Ctrl+Z runs
    }
    return QWidget::eventFilter(watched, event);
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
