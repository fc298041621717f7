#pragma once

#include <QLabel>

namespace kit {

// An image control: a label showing the picture's animation. At the designed size it draws as a
// plain label does; on a larger or smaller window the frames are scaled smoothly instead, so the
// picture stays crisp on a projector.
class PictureLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The window's scale: how much larger than designed a picture not stretched is drawn.
    void setScale(double scale);
    double scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_scale = 1.0;
};

} // namespace kit
