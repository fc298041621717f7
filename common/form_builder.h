#pragma once

#include "form_description.h"

#include <QHash>
#include <QRect>
#include <QString>

class QMovie;
class QWidget;

namespace kit {

// At 96 pixels to the inch 15 twips make one pixel; Qt's high-DPI scaling does the rest.
constexpr int pixelsFromTwips(Twips twips) {
    return (twips + 7) / 15;
}

QRect pixelRect(const Control& control);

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

// Lays out the whole form on `window`: size, caption, colours, every control, tab order and
// the first focus. Each control's object name is its name in the description.
void buildForm(const Form& form, QWidget& window, PictureCache& pictures);

} // namespace kit
