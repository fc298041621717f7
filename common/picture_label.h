#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>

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
    // The movie's current frame at `size` device pixels, scaled once for each frame of the
    // movie and kept while the size stays: smooth scaling a large picture takes milliseconds,
    // which every frame of the animation would cost again.
    QPixmap scaledFrame(const QPixmap& frame, QSize size, Qt::TransformationMode mode);

    QSize m_designedSize;
    double m_scale = 1.0;
    QHash<int, QPixmap> m_scaledFrames; // by the movie's frame number
    QSize m_scaledSize;
    qint64 m_scaledMovie = 0; // which movie the frames are of
};

} // namespace kit
