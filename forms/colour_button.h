#pragma once

#include <QColor>
#include <QPushButton>

namespace kit {

// A graphical button: flat, in a classic raised frame, its face exactly its own colour
// (a style's gradient would lighten it).
class ColourButton : public QPushButton {
public:
    ColourButton(const QString& caption, QColor face, QWidget* parent);

    QColor face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_face;
};

} // namespace kit
