/*
 * Connects buttons, shortcuts and Ctrl+Z to handlers that all run through perform(). perform()
 * catches a KitError or any std::exception and reports its message, so the exception does not
 * leave the Qt event loop. The report goes to the reporter a test has set or, without one, to a
 * warning box titled like the window.
 */
#include "common/form_window.h"

#include "common/kit_error.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;

namespace kit {

FormWindow::FormWindow(const Form& form, QWidget* parent)
    : FormView(form, parent) {}

void FormWindow::onClick(ControlName button, Handler handler) {
    QObject::connect(control<QPushButton>(button), &QPushButton::clicked, this,
                     [this, handler = std::move(handler)] { perform(handler); });
}

void FormWindow::onUndo(Handler handler) {
    onKey(QKeySequence::Undo, std::move(handler));
    // Only the text boxes that exist when onUndo is called get the filter, and this window is the
    // one that filters them.
    for (QLineEdit* box : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        box->installEventFilter(this);
}

void FormWindow::onKey(const QKeySequence& key, Handler handler) {
    auto* shortcut = new QShortcut(key, this);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [this, handler = std::move(handler)] { perform(handler); });
}

// A text box claims Ctrl+Z for its own undo even with nothing to undo; then it is let go.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride comes before any shortcut is matched. A box with undo history lets the
    // event through, so it keeps Ctrl+Z for its own undo.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (box && key->matches(QKeySequence::Undo) && !box->isUndoAvailable())
            return true; // not accepted: the window's Ctrl+Z runs
    }
    return FormView::eventFilter(watched, event);
}

void FormWindow::perform(const Handler& handler) {
    try {
        // Only KitError and std::exception are caught; anything else thrown by a handler passes
        // on.
        handler();
    } catch (const KitError& error) {
        showError(error.message());
    } catch (const std::exception& error) {
        showError(u"Непредвиденная ошибка: %1\nПовторите действие; если ошибка не уходит, "
                  u"перезапустите программу."_s.arg(QString::fromLocal8Bit(error.what())));
    }
}

void FormWindow::showError(const QString& message) {
    // A set reporter replaces the message box entirely.
    if (m_reportError)
        m_reportError(message);
    else
        QMessageBox::warning(this, windowTitle(), message);
}

} // namespace kit
