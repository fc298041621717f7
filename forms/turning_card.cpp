#include "forms/turning_card.h"

#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

TurningCard::TurningCard(const QLineEdit& box, QPixmap before, QPixmap after)
    : QWidget(box.parentWidget())
    , m_boxName(box.objectName())
    , m_before(std::move(before))
    , m_after(std::move(after)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted: nothing shows through
    setFocusPolicy(Qt::NoFocus);
    setGeometry(box.geometry());
    raise();
    show();
}

void TurningCard::setProgress(double progress) {
    if (progress == m_progress)
        return;
    m_progress = progress;
    update();
}

// The face shown is squeezed from the top and the bottom alike to its height times
// |cos(pi * progress)|: whole at the start, a line half way, whole again at the end.
void TurningCard::paintEvent(QPaintEvent*) {
    const QPixmap& face = m_progress < 0.5 ? m_before : m_after;
    const double open = std::abs(std::cos(std::numbers::pi * m_progress));
    QPainter painter(this);
    painter.fillRect(rect(), parentWidget()->palette().color(QPalette::Window));
    const double height = this->height() * open;
    painter.drawPixmap(QRectF(0, (this->height() - height) / 2, width(), height), face,
                       QRectF(face.rect()));
}

BoxTurns::BoxTurns(QWidget& view)
    : QObject(&view)
    , m_view(view) {
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, &BoxTurns::tick);
}

std::chrono::milliseconds BoxTurns::tickInterval(double hertz) {
    const double refresh = hertz >= 24 && hertz <= 1000 ? 1000 / hertz : 1000 / 60.0;
    // Two fifths of a refresh to spare, and never slower than a 60 Hz screen wants.
    const auto interval = std::chrono::milliseconds(int(std::floor(refresh * 3 / 5)));
    return std::clamp(interval, std::chrono::milliseconds(1), std::chrono::milliseconds(10));
}

void BoxTurns::turn(QLineEdit& box, QPixmap before) {
    std::erase_if(m_turns, [&box](const Turn& turn) {
        if (!turn.card || turn.card->boxName() != box.objectName())
            return false;
        delete turn.card;
        return true;
    });
    Turn turn{.card = new TurningCard(box, std::move(before), box.grab()), .since = {}};
    turn.since.start();
    if (m_held)
        turn.card->setProgress(*m_held);
    m_turns.push_back(std::move(turn));
    if (!m_ticks.isActive()) {
        const double hertz = m_view.screen() ? m_view.screen()->refreshRate() : 60.0;
        m_ticks.start(tickInterval(hertz));
    }
}

// A turn at its end gives its box back: the box itself shows the last frame, which is the
// picture the card would show.
void BoxTurns::tick() {
    if (m_held)
        return;
    const double time = double(turnTime.count());
    std::erase_if(m_turns, [time](Turn& turn) {
        const double progress = std::min(1.0, double(turn.since.elapsed()) / time);
        if (turn.card && progress < 1.0) {
            turn.card->setProgress(progress);
            return false;
        }
        delete turn.card;
        return true;
    });
    if (m_turns.empty())
        m_ticks.stop();
}

QStringList BoxTurns::turning() const {
    QStringList names;
    for (const Turn& turn : m_turns)
        if (turn.card)
            names << turn.card->boxName();
    names.sort();
    return names;
}

void BoxTurns::endAll() {
    for (const Turn& turn : m_turns)
        delete turn.card;
    m_turns.clear();
    m_ticks.stop();
}

void BoxTurns::holdAt(double progress) {
    m_held = progress;
    for (const Turn& turn : m_turns)
        if (turn.card)
            turn.card->setProgress(progress);
}

void BoxTurns::release() {
    m_held.reset();
}

} // namespace kit
