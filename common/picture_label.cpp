/*
 * Draws the movie frame itself only when the scale is not 1. The frame is then drawn smoothly into
 * the contents rectangle or, when contents are not scaled, into its own size times the scale,
 * aligned as the label aligns.
 */
#include "picture_label.h"

#include <QMovie>
#include <QPainter>
#include <QStyle>

namespace kit {

void PictureLabel::setScale(double scale) {
    // An unchanged scale asks for no repaint.
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

void PictureLabel::paintEvent(QPaintEvent* event) {
    // As designed, the label draws the picture as it always did.
    const QPixmap frame = m_scale != 1.0 && movie() ? movie()->currentPixmap() : QPixmap();
    if (frame.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QRect target = contentsRect();
    if (!hasScaledContents()) {
        const QSize size = frame.deviceIndependentSize().toSize() * m_scale;
        target = QStyle::alignedRect(layoutDirection(), alignment(), size, target);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, frame);
}

} // namespace kit
