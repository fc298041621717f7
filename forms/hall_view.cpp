/*
 * Turns a form picture into the hall's board: each constructor calls startTurning, which creates
 * the BoxTurns and GlowLayer children and a WrappedBoxText for each box whose description sets
 * hallWraps. showTurning grabs the current face of each box the new state or glows would change,
 * applies everything through showStill, then hands each still-visible box its old face to turn
 * from. showStill restores the palettes saved in m_unlit before showState, so stated colours land
 * on unlit controls, and showGlows then saves them again and paints the glow colours.
 */
#include "forms/hall_view.h"

#include "forms/form_layout.h"
#include "forms/glow_layer.h"
#include "forms/turning_card.h"
#include "forms/wrapped_text.h"
#include "messages/utf8.h"

#include <QLineEdit>
#include <utility>
#include <vector>

namespace kit {

HallView::HallView(const FormView& original, QWidget* parent)
    : FormPicture(original, parent) {
    startTurning();
}

HallView::HallView(const Form& form, std::span<const Control> overlays, QWidget* parent)
    : FormPicture(form, overlays, parent) {
    startTurning();
}

void HallView::startTurning() {
    m_turns = new BoxTurns(*this);
    m_glowLayer = new GlowLayer(*this);
    for (const Control& control : form().controls)
        if (control.hallWraps.value_or(false)) {
            auto* box = findChild<QLineEdit*>(fromUtf8(control.name), Qt::FindDirectChildrenOnly);
            m_wrapped.emplace(box, new WrappedBoxText(*box));
        }
    // Clearing the size limits lets the board take whatever size its parent gives it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QColor HallView::statedColour(const QLineEdit& box) const {
    const auto unlit = m_unlit.find(box.objectName());
    // For a glowing box the saved palette holds its stated text colour, since the glow has
    // overwritten the current one.
    return (unlit != m_unlit.end() ? unlit->second : box.palette()).color(QPalette::Text);
}

void HallView::showTurning(const FormState& state, const Glows& glows) {
    // Whether a box shows something else once it stands as `control` with `glows`: another
    // text, its text in another colour ("очистка" hides an answer in the box's own white) where
    // no glow colours it, or a glow begun or ended.
    const auto showsOtherwise = [&](const QLineEdit& box, const ControlState& control) {
        const auto glow = glows.find(box.objectName());
        // A colour change counts only where the box will not glow, since a glow's letters hide the
        // stated colour.
        const bool recoloured = statedColour(box) != control.textColour && glow == glows.end();
        const auto glowed = m_glows.find(box.objectName());
        const bool reglowed = (glow == glows.end()) != (glowed == m_glows.end()) ||
                              (glow != glows.end() && glow->second != glowed->second);
        // An empty box shows no change of colour or glow, so only a change of text makes it turn.
        return box.text() != control.text || ((recoloured || reglowed) && !box.text().isEmpty());
    };
    std::vector<std::pair<QLineEdit*, QPixmap>> turning; // each with its face before
    for (const ControlState& control : state) {
        auto* box = findChild<QLineEdit*>(control.name, Qt::FindDirectChildrenOnly);
        if (box && box->isVisibleTo(this) && showsOtherwise(*box, control))
            turning.emplace_back(box, box->grab());
    }
    showStill(state, glows);
    for (auto& [box, before] : turning)
        if (box->isVisibleTo(this))
            m_turns->turn(*box, std::move(before));
}

void HallView::showStill(const FormState& state, const Glows& glows) {
    // The colours a state gives are those of a control without its glow.
    for (auto& [name, palette] : m_unlit)
        if (auto* control = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            control->setPalette(std::exchange(palette, QPalette()));
    m_unlit.clear();
    showState(state);
    showGlows(glows);
}

void HallView::showGlows(const Glows& glows) {
    bool begun = false;
    for (const auto& [name, glow] : glows) {
        auto* control = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (!control)
            continue; // a control of another form
        // m_unlit was cleared in showStill, so each glowing control's palette is saved once per
        // call, before the glow colours replace it.
        m_unlit.emplace(name, control->palette());
        const GlowLook look = glowLook(glow);
        QPalette palette = control->palette();
        const bool box = qobject_cast<QLineEdit*>(control) != nullptr;
        palette.setColor(box ? QPalette::Base : QPalette::Window, look.background);
        palette.setColor(box ? QPalette::Text : QPalette::WindowText, look.letters);
        control->setPalette(palette);
        const auto before = m_glows.find(name);
        // A pulse is wanted when any control starts to glow or changes its glow; a control that
        // only stops glowing starts no pulse.
        begun = begun || before == m_glows.end() || before->second != glow;
    }
    m_glows = glows;
    m_glowLayer->setGlows(glows, begun);
}

// Wrapped boxes refit their font at the view's current scale; every other box gets FormPicture's
// handling.
void HallView::textShown(QLineEdit& box) {
    const auto wrapped = m_wrapped.find(&box);
    if (wrapped == m_wrapped.end())
        FormPicture::textShown(box);
    else
        wrapped->second->fit(controlFont(description(box.objectName()), scale()));
}

// Laid out anew: each box as it now stands, its turn ended.
void HallView::resizeEvent(QResizeEvent* event) {
    // Turns end before the layout changes, so no turn shows a face grabbed at the old size.
    m_turns->endAll();
    layOutToFill();
    FormPicture::resizeEvent(event);
    m_glowLayer->setGeometry(rect());
}

} // namespace kit
