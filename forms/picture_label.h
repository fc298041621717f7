#pragma once

#include <QLabel>

namespace kit {

// An image control: a label showing the picture's animation. Drawn at the size the designed
// window gives it, each frame is scaled pixel by pixel, as there; drawn larger or smaller (on a
// zoomed window, in full screen) it is scaled smoothly, so the picture stays crisp on a
// projector.
class PictureLabel : public QLabel {
    Q_OBJECT

public:
    // `designedSize`: the control's size in the designed window.
    PictureLabel(QSize designedSize, QWidget* parent);

    // The form's scale: how much larger than designed a picture not stretched is drawn.
    void setScale(double scale);
    double scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect target(QSize frameSize) const;

    QSize m_designedSize;
    double m_scale = 1.0;
};

} // namespace kit
