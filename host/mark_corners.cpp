#include "host/mark_corners.h"

#include "forms/form_layout.h"
#include "forms/form_view.h"
#include "host/host_mark.h"

#include <algorithm>
#include <array>

namespace kit {
namespace {

// Between the mark and the form's edge, in pixels.
constexpr int margin = 4;

// The four corners of the form for `mark`, the bottom-right first.
std::array<Control, 4> corners(const Control& mark, const Form& form) {
    const Twips gap = twipsOf(margin, 1.0);
    const Twips right = form.clientWidth - gap - mark.width;
    const Twips bottom = form.clientHeight - gap - mark.height;
    const auto at = [&mark](Twips left, Twips top) {
        Control placed = mark;
        placed.left = left;
        placed.top = top;
        return placed;
    };
    return {at(right, bottom), at(gap, bottom), at(right, gap), at(gap, gap)};
}

// Whether `mark` covers neither a control of the view's form nor one of its overlays.
bool standsClearOf(const Control& mark, const FormView& view) {
    Form overlays = view.form();
    overlays.controls = view.overlayControls();
    return standsClear(mark, view.form()) && standsClear(mark, overlays);
}

} // namespace

Control clearCorner(const Control& mark, const FormView& view, FirstCorner first) {
    std::array<Control, 4> candidates = corners(mark, view.form());
    if (first == FirstCorner::TopLeft)
        std::ranges::reverse(candidates);
    for (const Control& candidate : candidates)
        if (standsClearOf(candidate, view))
            return candidate;
    return candidates.front();
}

} // namespace kit
