#pragma once

#include "common/form_view.h"

#include <functional>

namespace kit {

// The host's window of a program: the view of its form, plus the handlers of its clicks and of
// Ctrl+Z, and the error path that ends a failing one with a message.
class FormWindow : public FormView {
public:
    using Handler = std::function<void()>;
    using ErrorReporter = std::function<void(const QString& message)>;

    explicit FormWindow(const Form& form, QWidget* parent = nullptr);

    // Runs `handler` at every click of the named button. A KitError thrown by the handler ends
    // the click there and is reported; the window goes on.
    void onClick(ControlName button, Handler handler);

    // Runs `handler` at Ctrl+Z, with a failure reported as for a click; but while the focused
    // text box has typing of its own to undo, Ctrl+Z undoes that typing instead.
    void onUndo(Handler handler);

    // Runs `handler` at every press of `key` anywhere in the window, as a click.
    void onKey(const QKeySequence& key, Handler handler);

    // Runs `handler` now, as a click: a failure ends it with the message of a failing click.
    void perform(const Handler& handler);

    // By default a failing click shows a message box over the window; tests take the report.
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showError(const QString& message);

    ErrorReporter m_reportError;
};

} // namespace kit
