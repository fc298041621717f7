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

    // How large the form is drawn. In a window, the zoom: 1 is the window as designed, and the
    // window keeps a fixed size at every zoom. In full screen, as large as fits the screen,
    // centred, with bands of the form's colour left over; the zoom waits for the way back.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void setFullScreen(bool fullScreen);
    double scale() const { return m_scale; }
    QRect formArea() const;

    // The text of a text box, and its replacement. Each clears the floating-point flags.
    QString text(std::string_view name) const;
    void setText(std::string_view name, const QString& text);
    void setTextColour(std::string_view name, VbColour colour);

    // Runs `handler` at Ctrl+Z, with a failure reported as for a click; but while the focused
    // text box has typing of its own to undo, Ctrl+Z undoes that typing instead.
    void onUndo(Handler handler);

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindowSize();
    QWidget* anyControl(std::string_view name) const;
    [[noreturn]] void throwWrongKind(std::string_view name) const;
    void runClick(const Handler& handler);
    void showError(const QString& message);

    const Form& m_form;
    PictureCache m_pictures;
    ErrorReporter m_reportError;
    double m_zoom = 1.0;
    double m_scale = 1.0;
    QPoint m_origin;
    QSize m_laidOutSize; // the window's size when the controls were last placed
};

} // namespace kit
