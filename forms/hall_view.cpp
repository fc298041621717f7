#include "forms/hall_view.h"

#include "forms/turning_card.h"

#include <QLineEdit>
#include <utility>
#include <vector>

namespace kit {
namespace {

// Whether `box` shows something else once it stands as `control`: another text, or its text in
// another colour ("очистка" hides an answer in the box's own white).
bool showsOtherwise(const QLineEdit& box, const ControlState& control) {
    const bool recoloured = box.palette().color(QPalette::Text) != control.textColour;
    return box.text() != control.text || (recoloured && !box.text().isEmpty());
}

} // namespace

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
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void HallView::showTurning(const FormState& state) {
    std::vector<std::pair<QLineEdit*, QPixmap>> turning; // each with its face before
    for (const ControlState& control : state) {
        auto* box = findChild<QLineEdit*>(control.name, Qt::FindDirectChildrenOnly);
        if (box && box->isVisibleTo(this) && showsOtherwise(*box, control))
            turning.emplace_back(box, box->grab());
    }
    showState(state);
    for (auto& [box, before] : turning)
        if (box->isVisibleTo(this))
            m_turns->turn(*box, std::move(before));
}

// Laid out anew: each box as it now stands, its turn ended.
void HallView::resizeEvent(QResizeEvent* event) {
    m_turns->endAll();
    layOutToFill();
    FormPicture::resizeEvent(event);
}

} // namespace kit
