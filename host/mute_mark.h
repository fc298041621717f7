#pragma once

#include <QLabel>
#include <QPointer>

namespace kit {

class FormView;

// The mark a host's window shows while its sound is off (Ctrl+M): a small «звук выключен» in a
// corner of the form where no control and no overlay stands, laid out with the form at every
// scale. It is a child of the window while it shows, and only then, so that a screen reader
// finds it exactly while the sound is off; it is neither one of the form's controls nor an
// overlay, so a picture of the form, such as the hall's screen, never has it.
class MuteMark {
public:
    explicit MuteMark(FormView& view);

    void setShown(bool shown);
    // Places the mark, where it shows, on the form as the view now lays it out.
    void follow();

private:
    FormView& m_view;
    QPointer<QLabel> m_label; // the view's child, while it shows
};

} // namespace kit
