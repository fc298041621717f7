#include "host/mute_mark.h"

#include "forms/form_builder.h"
#include "forms/form_layout.h"
#include "forms/form_view.h"
#include "forms/kit_font.h"
#include "forms/palette.h"
#include "messages/utf8.h"

#include <QFontMetrics>
#include <QLabel>
#include <array>
#include <cmath>

namespace kit {
namespace {

constexpr std::string_view markText = "звук выключен";
// Between the mark's text and its edge, and between the mark and the form's edge, in pixels.
constexpr int padding = 3;
constexpr int margin = 4;

// The twips that come to at least `pixels` at `scale`.
Twips twipsOf(int pixels, double scale) {
    return Twips(std::ceil(pixels * twipsPerPixel / scale));
}

// The mark as a control of the form, at its top-left corner: as large as its text in the
// kit's default font at `scale`, with a little room around. Measured at each scale, since a
// font's letters do not grow exactly with its size.
Control markControl(double scale) {
    const QFontMetrics metrics(kitDefaultFont(scale));
    return {.kind = ControlKind::Label,
            .name = "MuteMark",
            .left = 0,
            .top = 0,
            .width = twipsOf(metrics.horizontalAdvance(fromUtf8(markText)) + 2 * padding, scale),
            .height = twipsOf(metrics.height() + 2 * padding, scale),
            .caption = markText,
            .backColour = palette::white,
            .foreColour = 0,
            .tabIndex = std::nullopt,
            .alignment = Alignment::Centre,
            .font = std::nullopt,
            .style = std::nullopt,
            .picture = std::nullopt,
            .stretch = std::nullopt,
            .locked = std::nullopt,
            .hostOnly = true,
            .accessibleName = "Звук этого окна выключен"};
}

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

// The first corner where the mark covers nothing; the bottom-right where none is free, which
// no form of the kit has (tests/windows/tst_host_desk holds every window to it).
Control clearPlace(const FormView& view) {
    const std::array<Control, 4> candidates = corners(markControl(view.scale()), view.form());
    for (const Control& candidate : candidates)
        if (standsClearOf(candidate, view))
            return candidate;
    return candidates.front();
}

} // namespace

MuteMark::MuteMark(FormView& view)
    : m_view(view) {}

void MuteMark::setShown(bool shown) {
    if (!shown) {
        delete m_label;
        return;
    }
    if (!m_label) {
        m_label = static_cast<QLabel*>(buildControl(markControl(1.0), &m_view, m_view.pictures()));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(false);
    }
    follow();
    m_label->show();
    m_label->raise();
}

// The place is sought again at each layout: the mark's size follows the font's at the scale.
void MuteMark::follow() {
    if (!m_label)
        return;
    const Control place = clearPlace(m_view);
    m_label->setGeometry(
        controlRect(place, m_view.scale()).translated(m_view.formArea().topLeft()));
}

} // namespace kit
