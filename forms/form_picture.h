#pragma once

#include "forms/form_view.h"

#include <QSet>
#include <map>
#include <span>

namespace kit {

// A picture of a form, as the hall sees it: the hall's part of the form (see Form::hallHeight),
// and its overlays. No control takes the focus, a mouse or a key, and a screen reader sees one
// picture without boxes or buttons in it. It shows no buttons (the host's tools) and no control
// for the host alone, and each box's text whole, smaller where it is longer than the box.
class FormPicture : public FormView {
public:
    // A picture of `original`, with the very pictures of it, frame for frame, and its overlays.
    explicit FormPicture(const FormView& original, QWidget* parent = nullptr);
    // A picture of `form` with `overlays` added, drawn on its own.
    FormPicture(const Form& form, std::span<const Control> overlays, QWidget* parent = nullptr);

    bool isPictureOnly() const override { return true; }

    // Labels of the form show other captions: each label whose caption is a key of `captions`
    // shows its value on one line in the label's middle, as high against the label as the
    // boards' figures against their boxes, and smaller where the label is too narrow for it (the
    // teams' names where the form says «1 команда»).
    void renameCaptions(const std::map<QString, QString>& captions);

protected:
    bool showsControl(const QWidget& control) const override;
    void textShown(QLineEdit& box) override;
    void laidOut() override;
    // The description of the control of that name.
    const Control& description(const QString& name) const;

private:
    FormPicture(const Form& form, std::span<const Control> overlays, PictureCache* pictures,
                QWidget* parent);
    void fitRenamedCaptions();

    QSet<const QWidget*> m_hostsOnly; // controls it never shows
    QSet<QString> m_renamed;          // labels that show another caption
};

} // namespace kit
