#pragma once

#include "forms/form_builder.h"
#include "forms/form_description.h"

#include <QColor>
#include <QWidget>
#include <map>
#include <string_view>
#include <vector>

class QLineEdit;

namespace kit {

// What a form shows that its clicks change: every text box's text and text colour, and every
// control's visibility.
struct ControlState {
    QString name;
    QString text;      // a text box's; empty for other controls
    QColor textColour; // a text box's; invalid for other controls
    bool visible = true;

    bool operator==(const ControlState&) const = default;
};
using FormState = std::vector<ControlState>;

// What a control that the kit adds over an empty part of a form shows: a line of text in a
// colour, and what a screen reader says of it. Nothing is shown while the text is empty.
struct OverlayText {
    QString text;
    QString spoken;
    BgrColour colour = 0;

    bool operator==(const OverlayText&) const = default;
};

// The controls of one form description, built on a widget of their own and laid out at any
// scale; their texts, text colours and visibility are reached by name. A view knows nothing of
// clicks or keys: the host's window adds those, and any number of views may show one form.
class FormView : public QWidget {
public:
    explicit FormView(const Form& form, QWidget* parent = nullptr);

    const Form& form() const { return m_form; }

    // Places the controls at `scale` with the form's top-left corner at `origin` (see
    // layOutForm); nothing happens when scale, origin and the view's size are as last time.
    void layOut(double scale, QPoint origin);
    double scale() const { return m_scale; }
    // The whole form as large as it fits the view, centred, the bands in the form's colour.
    void layOutToFill();
    // Where the form stands in the view, at its scale.
    QRect formArea() const;

    // What the form shows now, and the form showing that.
    FormState state() const;
    void showState(const FormState& state);

    // Adds a label over an empty part of the form (the final game's clock), built from its
    // description and laid out with the form, but not one of its controls: not in state(), no
    // focus, hidden while it shows no text. A picture of this view has it too.
    void addOverlay(const Control& overlay);
    void showOverlay(std::string_view name, const OverlayText& text);
    // What each overlay shows now, by name.
    const std::map<QString, OverlayText>& overlays() const { return m_overlayTexts; }
    // The overlays added, as described.
    const std::vector<Control>& overlayControls() const { return m_overlays; }
    // The form's pictures, each decoded once, for a picture of this view to share.
    PictureCache& pictures() const { return m_pictures; }
    // Shows what the overlays of `other`, a view of the same form, show.
    void showOverlaysOf(const FormView& other);

    // Whether the view is a picture of another view's form (see FormPicture).
    virtual bool isPictureOnly() const { return false; }

    // The text of a text box, and its replacement. Each clears the floating-point flags.
    QString text(ControlName name) const;
    void setText(ControlName name, const QString& text);
    void setTextColour(ControlName name, BgrColour colour);
    void setControlVisible(ControlName name, bool visible);
    // Every text box as the form opens: empty, in its own text colour, with nothing to undo.
    void resetTextBoxes();
    // Every text box keeps its text, cursor and selection, with no typing left to undo: what
    // was typed before an action that settled it is no longer the host's typing.
    void endTypingHistory();

    // The control of that name, of that type; a wrong type is a KitError.
    template <typename Widget> Widget* control(ControlName name) const {
        auto* widget = qobject_cast<Widget*>(anyControl(name));
        if (!widget)
            throwWrongKind(name);
        return widget;
    }

protected:
    // A view of `form` without its controls yet: a view of another kind builds them
    // (buildControls) once it is itself, so that a screen reader sees them as that kind shows
    // them from the first.
    struct Unbuilt {};
    FormView(const Form& form, QWidget* parent, Unbuilt);
    // Builds the form's controls with the pictures of `pictures`, each decoded once.
    void buildControls(PictureCache& pictures);

    // What a view of another kind does with a control as the view shows it: whether it shows
    // the control where the form state says it is visible; a box whose text was set, and every
    // box once the controls are laid out.
    virtual bool showsControl(const QWidget& /*control*/) const { return true; }
    virtual void textShown(QLineEdit& /*box*/) {}
    // Once the controls are placed anew at a scale.
    virtual void laidOut() {}

private:
    QWidget* anyControl(ControlName name) const;
    [[noreturn]] static void throwWrongKind(ControlName name);

    const Form m_form;
    // Each picture decoded once, as the form is built, and shared with a picture of the form:
    // a cache.
    mutable PictureCache m_pictures;
    double m_scale = 1.0;
    QPoint m_origin;
    QSize m_laidOutSize; // the view's size when the controls were last placed
    std::vector<Control> m_overlays;
    std::map<QString, OverlayText> m_overlayTexts;
};

} // namespace kit
