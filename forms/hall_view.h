#pragma once

#include "forms/form_picture.h"
#include "forms/glow.h"

#include <QPalette>
#include <map>

namespace kit {

class BoxTurns;
class GlowLayer;
class WrappedBoxText;

// The board the hall sees: a picture of a form, as large as fits whatever size it is given,
// centred, where every box that a new state shows otherwise turns over to it (see BoxTurns)
// and the others stand still. Controls may glow at a moment of the show (see Glow): in the
// glow's colours, with a halo that pulses as the glow begins. A box the form has the hall see
// wrapped (Control::hallWraps) shows its text over as many lines as it takes, as large as fits.
class HallView : public FormPicture {
public:
    explicit HallView(const FormView& original, QWidget* parent = nullptr);
    HallView(const Form& form, std::span<const Control> overlays, QWidget* parent = nullptr);

    // Shows `state` with `glows`, each box that they change turning over to its new face (a box
    // that starts or stops glowing too).
    void showTurning(const FormState& state, const Glows& glows = {});
    // Shows `state` with `glows` at once, nothing turning: a board the hall does not show now.
    void showStill(const FormState& state, const Glows& glows = {});

    const Glows& glows() const { return m_glows; }
    const GlowLayer& glowLayer() const { return *m_glowLayer; }

    // Its boxes turning over.
    BoxTurns& turns() { return *m_turns; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void textShown(QLineEdit& box) override;

private:
    void startTurning();
    // The control's colours as `state` or its form gives them, for a control that no longer
    // glows; a control that glows takes the glow's colours.
    void showGlows(const Glows& glows);
    // The text colour a box has in the state shown, whatever its glow shows.
    QColor statedColour(const QLineEdit& box) const;

    BoxTurns* m_turns = nullptr;      // its own child
    GlowLayer* m_glowLayer = nullptr; // its own child
    Glows m_glows;
    std::map<QString, QPalette> m_unlit; // each glowing control's palette before it glowed
    std::map<const QLineEdit*, WrappedBoxText*> m_wrapped; // each the box's own child
};

} // namespace kit
