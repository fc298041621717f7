#include "forms/picture_label.h"

#include <QMovie>
#include <QPainter>
#include <QStyle>

namespace kit {

PictureLabel::PictureLabel(QSize designedSize, QWidget* parent)
    : QLabel(parent)
    , m_designedSize(designedSize) {}

void PictureLabel::setScale(double scale) {
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

// A stretched picture fills the control; one not stretched has its own size at the scale.
QRect PictureLabel::target(QSize frameSize) const {
    if (hasScaledContents())
        return contentsRect();
    const QSize size = frameSize * m_scale;
    return QStyle::alignedRect(layoutDirection(), alignment(), size, contentsRect());
}

void PictureLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QPixmap frame = movie() ? movie()->currentPixmap() : QPixmap();
    if (frame.isNull())
        return;
    const QSize frameSize = frame.deviceIndependentSize().toSize();
    const QRect place = target(frameSize);
    const QSize designed = hasScaledContents() ? m_designedSize : frameSize;
    const Qt::TransformationMode mode =
        place.size() == designed ? Qt::FastTransformation : Qt::SmoothTransformation;
    // Scaled to the device's pixels, so that a high-density screen gets the detail too.
    const qreal ratio = devicePixelRatioF();
    QPixmap shown = frame.scaled(place.size() * ratio, Qt::IgnoreAspectRatio, mode);
    shown.setDevicePixelRatio(ratio);
    painter.drawPixmap(place.topLeft(), shown);
}

} // namespace kit
