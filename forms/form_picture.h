#pragma once

#include "forms/form_view.h"

#include <QSet>

namespace kit {

// A picture of the form of another view, as the hall sees it: the hall's part of the form (see
// Form::hallHeight) with the very pictures of the original, frame for frame, and its overlays.
// No control takes the focus, a mouse or a key, and a screen reader sees one picture without
// boxes or buttons in it. It shows no buttons (the host's tools) and no control for the host
// alone, and each box's text whole, smaller where it is longer than the box.
class FormPicture : public FormView {
public:
    explicit FormPicture(const FormView& original, QWidget* parent = nullptr);

    bool isPictureOnly() const override { return true; }

protected:
    bool showsControl(const QWidget& control) const override;
    void textShown(QLineEdit& box) override;

private:
    QSet<const QWidget*> m_hostsOnly; // controls it never shows
};

} // namespace kit
