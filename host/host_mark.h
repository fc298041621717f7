#pragma once

#include "forms/form_description.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <functional>
#include <string_view>
#include <utility>

namespace kit {

class FormView;

// A small mark on a host's window, for the host alone: a few words in the kit's default font on
// white, as large as they are at the view's scale, placed on the form by its owner's rule and
// placed again at every layout (follow()). It is a child of the view while it shows, and only
// then, so that a screen reader finds it exactly while it means something; it is neither one of
// the form's controls nor an overlay, so a picture of the form, such as the hall's screen, never
// has it.
class HostMark {
public:
    // What the mark is: its object name, its words (UTF-8) and what a screen reader says of it.
    struct Look {
        std::string_view name;
        QString text;
        QString spoken;
    };
    // The mark's place on the form: `mark` is the mark at the form's top-left corner, as large as
    // it is at the view's scale; the rule gives it its place.
    using Place = std::function<Control(const Control& mark, const FormView& view)>;

    HostMark(FormView& view, Look look, Place place);

    void setShown(bool shown);
    // New words for the mark, and what a screen reader says of them; where it shows, it is laid
    // out again at their size.
    void setWords(const QString& text, const QString& spoken);
    bool isShown() const { return !m_label.isNull(); }
    // Places the mark, where it shows, on the form as the view now lays it out.
    void follow();

private:
    FormView& m_view;
    Look m_look;
    Place m_place;
    QPointer<QLabel> m_label; // the view's child, while it shows
};

// A distance on the screen in twips: the twips that come to at least `pixels` at `scale`.
Twips twipsOf(int pixels, double scale);

} // namespace kit
