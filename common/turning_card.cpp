#include "common/turning_card.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace kit {

TurningCard::TurningCard(QWidget& box, QPixmap before, QPixmap after)
    : QWidget(box.parentWidget())
    , m_boxName(box.objectName())
    , m_before(std::move(before))
    , m_after(std::move(after)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted: nothing shows through
    setFocusPolicy(Qt::NoFocus);
    setGeometry(box.geometry());
    m_turn.setStartValue(0.0);
    m_turn.setEndValue(1.0);
    m_turn.setDuration(int(turnTime.count()));
    connect(&m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_turn, &QVariantAnimation::finished, this, &QObject::deleteLater);
    raise();
    show();
    m_turn.start();
}

QList<TurningCard*> TurningCard::turningIn(const QWidget& view) {
    return view.findChildren<TurningCard*>(Qt::FindDirectChildrenOnly);
}

void TurningCard::endTurnsIn(const QWidget& view) {
    for (TurningCard* card : turningIn(view))
        delete card;
}

// The face shown is squeezed from the top and the bottom alike to its height times
// |cos(pi * progress)|: whole at the start, a line at half way, whole again at the end.
void TurningCard::paintEvent(QPaintEvent*) {
    const double turned = progress();
    const QPixmap& face = turned < 0.5 ? m_before : m_after;
    const double open = std::abs(std::cos(std::numbers::pi * turned));
    QPainter painter(this);
    painter.fillRect(rect(), parentWidget()->palette().color(QPalette::Window));
    const double height = this->height() * open;
    painter.drawPixmap(QRectF(0, (this->height() - height) / 2, width(), height), face,
                       QRectF(face.rect()));
}

} // namespace kit
