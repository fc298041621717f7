#pragma once

#include "forms/glow.h"

#include <QVariantAnimation>
#include <QWidget>

namespace kit {

class FormView;

// The halos of a view's glowing controls: a soft band of the glow's colour around each, drawn
// over the whole view (it takes no mouse and no key). A control that starts to glow pulses
// three times over 1.5 s, then keeps a steady halo until it no longer glows.
class GlowLayer : public QWidget {
public:
    explicit GlowLayer(FormView& view);

    // These controls glow from now on; a control not named no longer does.
    void setGlows(const Glows& glows, bool pulse);

    // How bright the halos are now: 1 at the height of a pulse, 0.45 when steady.
    double brightness() const { return m_brightness; }
    // Whether the halos pulse now.
    bool isPulsing() const { return m_pulse.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the halos are: a pulse repaints there and nowhere else.
    QRegion halos() const;
    // The glowing control of that name, where it shows.
    const QWidget* shownControl(const QString& name) const;

    FormView& m_view;
    Glows m_glows;
    QVariantAnimation m_pulse;
    double m_brightness = steady;

    static constexpr double steady = 0.45;
};

} // namespace kit
