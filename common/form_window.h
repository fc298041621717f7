#pragma once

#include "form_builder.h"
#include "form_description.h"

#include <QWidget>
#include <functional>
#include <string_view>

namespace kit {

// One program's window, built from its form description. Click handlers reach its controls by
// name through the few operations below and nothing else.
class FormWindow : public QWidget {
public:
    using Handler = std::function<void()>;
    using ErrorReporter = std::function<void(const QString& message)>;

    explicit FormWindow(const Form& form, QWidget* parent = nullptr);

    const Form& form() const { return m_form; }

    // The text of a text box, and its replacement. Each clears the floating-point flags.
    QString text(std::string_view name) const;
    void setText(std::string_view name, const QString& text);
    void setTextColour(std::string_view name, VbColour colour);

    // Runs `handler` at every click of the named button. A KitError thrown by the handler ends
    // the click there and is reported; the window goes on.
    void onClick(std::string_view name, Handler handler);

    // By default a failing click shows a message box over the window; tests take the report.
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

    // The control of that name, of that type; a missing name or a wrong type is a KitError.
    template <typename Widget> Widget* control(std::string_view name) const {
        auto* widget = qobject_cast<Widget*>(anyControl(name));
        if (!widget)
            throwWrongKind(name);
        return widget;
    }

private:
    QWidget* anyControl(std::string_view name) const;
    [[noreturn]] void throwWrongKind(std::string_view name) const;
    void runClick(const Handler& handler);
    void showError(const QString& message);

    const Form& m_form;
    PictureCache m_pictures;
    ErrorReporter m_reportError;
};

} // namespace kit
