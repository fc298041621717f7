/*
 * Draws the halos of a view's glowing controls on a transparent child widget stretched over the
 * view, their brightness driven by a QVariantAnimation. setGlows replaces the glowing set, covers
 * and raises over the view, and starts or stops the pulse; each animation step recomputes
 * m_brightness and repaints only the halo region. paintEvent reads m_glows, the view's controls
 * and its form area, skipping names with no shown control.
 */
#include "forms/glow_layer.h"

#include "forms/form_view.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace kit {
namespace {

constexpr int pulseMs = 1500;
constexpr int pulses = 3;
constexpr int haloBands = 6; // the halo's soft edge, band by band

// How far a halo reaches out from its control.
double haloWidth(const QRect& control) {
    // A control 40 pixels high gets a 12-pixel halo; one 10 pixels high gets 3, raised to the
    // 4-pixel minimum.
    return std::max(4.0, control.height() * 0.3);
}

} // namespace

GlowLayer::GlowLayer(FormView& view)
    : QWidget(&view)
    , m_view(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    m_pulse.setDuration(pulseMs);
    m_pulse.setStartValue(0.0);
    m_pulse.setEndValue(1.0);
    QObject::connect(&m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& at) {
        // From steady up to full and back, `pulses` times, ending steady.
        const double wave = std::sin(std::numbers::pi * pulses * at.toDouble());
        m_brightness = steady + (1.0 - steady) * wave * wave;
        update(halos());
    });
    QObject::connect(&m_pulse, &QVariantAnimation::finished, this, [this] {
        // The last animation value may not land exactly on zero wave, so the steady brightness is
        // set outright.
        m_brightness = steady;
        update(halos());
    });
    hide();
}

void GlowLayer::setGlows(const Glows& glows, bool pulse) {
    // The old halo region is kept so halos of controls that stop glowing are erased too.
    const QRegion before = halos();
    m_glows = glows;
    setGeometry(m_view.rect());
    setVisible(!m_glows.empty());
    raise();
    // With pulse false and glows left, a pulse already running keeps going; only an empty set
    // stops it.
    if (pulse && !m_glows.empty())
        m_pulse.start();
    else if (m_glows.empty())
        m_pulse.stop();
    update(before + halos());
}

const QWidget* GlowLayer::shownControl(const QString& name) const {
    const auto* control = m_view.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    return control && control->isVisibleTo(&m_view) ? control : nullptr;
}

QRegion GlowLayer::halos() const {
    QRegion region;
    for (const auto& [name, glow] : m_glows)
        if (const QWidget* control = shownControl(name)) {
            // The extra pixel past the rounded-up width covers the antialiased outer edge.
            const int reach = int(std::ceil(haloWidth(control->geometry()))) + 1;
            region += control->geometry().adjusted(-reach, -reach, reach, reach);
        }
    return region;
}

void GlowLayer::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Clipping to the form area keeps halos out of the bands around a centred form.
    painter.setClipRect(m_view.formArea());
    for (const auto& [name, glow] : m_glows) {
        const QWidget* control = shownControl(name);
        if (!control)
            continue;
        const QRect around = control->geometry();
        const double width = haloWidth(around);
        QColor halo = glowLook(glow).halo;
        // Bands from the control outwards, each fainter, a soft glow at every scale.
        for (int band = haloBands; band >= 1; --band) {
            const double spread = width * band / haloBands;
            // The innermost band gets brightness × 0.7 and each band outwards loses a sixth of
            // that; steady, the innermost is 0.45 × 0.7 = 0.315. Bands overlap, so colour builds
            // up nearer the control.
            halo.setAlphaF(float(m_brightness * (1.0 - double(band - 1) / haloBands) * 0.7));
            QPainterPath ring;
            ring.addRoundedRect(QRectF(around).adjusted(-spread, -spread, spread, spread), spread,
                                spread);
            // A QPainterPath fills with the odd-even rule by default, so the inner rectangle is
            // cut out of the ring.
            ring.addRect(QRectF(around)); // a hole: the control itself is not covered
            painter.fillPath(ring, halo);
        }
    }
}

} // namespace kit
