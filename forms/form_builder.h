#pragma once

#include "forms/form_description.h"

#include <QHash>
#include <QString>

class QLineEdit;
class QMovie;
class QWidget;

namespace kit {

// The pictures a view shows, each decoded once however many images show it.
class PictureCache {
public:
    explicit PictureCache(QWidget* owner)
        : m_owner(owner) {}
    QMovie* movie(std::string_view resource);

private:
    QWidget* m_owner;
    QHash<QString, QMovie*> m_movies;
};

// Builds one control on `parent` as designed, named by its name in the form, not yet placed.
QWidget* buildControl(const Control& control, QWidget* parent, PictureCache& pictures);

// Builds the whole form on `view` as designed: size, caption, colours, every control placed at
// scale 1, tab order and the first focus. Each control's object name is its name in the form.
void buildForm(const Form& form, QWidget& view, PictureCache& pictures);

// Gives a built text box back what it was built with: no text, no typing to undo, and the text
// colour of its description.
void resetTextBox(const Control& control, QLineEdit& box);

} // namespace kit
