#pragma once

#include "form_description.h"
#include "form_layout.h"

#include <QHash>
#include <QString>

class QMovie;
class QWidget;

namespace kit {

// The pictures a window shows, each decoded once however many images show it.
class PictureCache {
public:
    explicit PictureCache(QWidget* owner)
        : m_owner(owner) {}
    QMovie* movie(std::string_view resource);

private:
    QWidget* m_owner;
    QHash<QString, QMovie*> m_movies;
};

// Lays out the whole form on `window` as designed: size, caption, colours, every control, tab
// order and the first focus. Each control's object name is its name in the description.
void buildForm(const Form& form, QWidget& window, PictureCache& pictures);

// Places every control of the built form at `scale`, the form's top-left corner at `origin`:
// each control's rectangle and font, and the picture's smoothing. Where the form leaves bands
// of the window free, a control reaching past the form's edge is cut at that edge, as the
// designed window cuts it. At scale 1 and origin (0, 0) this is the window as designed.
void layOutForm(const Form& form, QWidget& window, double scale, QPoint origin);

} // namespace kit
