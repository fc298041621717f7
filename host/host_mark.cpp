#include "host/host_mark.h"

#include "forms/form_builder.h"
#include "forms/form_layout.h"
#include "forms/form_view.h"
#include "forms/kit_font.h"
#include "forms/palette.h"

#include <QFontMetrics>
#include <cmath>

namespace kit {
namespace {

// Between the mark's text and its edge, in pixels.
constexpr int padding = 3;

// The mark as a control of the form, at its top-left corner: as large as its text in the kit's
// default font at `scale`, with a little room around. Measured at each scale, since a font's
// letters do not grow exactly with its size.
Control markControl(const HostMark::Look& look, double scale) {
    const QFontMetrics metrics(kitDefaultFont(scale));
    return {.kind = ControlKind::Label,
            .name = look.name,
            .left = 0,
            .top = 0,
            .width = twipsOf(metrics.horizontalAdvance(look.text) + 2 * padding, scale),
            .height = twipsOf(metrics.height() + 2 * padding, scale),
            .caption = {}, // the words are set on the label: they may change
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
            .accessibleName = {}};
}

} // namespace

Twips twipsOf(int pixels, double scale) {
    return Twips(std::ceil(pixels * twipsPerPixel / scale));
}

HostMark::HostMark(FormView& view, Look look, Place place)
    : m_view(view)
    , m_look(std::move(look))
    , m_place(std::move(place)) {}

void HostMark::setShown(bool shown) {
    if (!shown) {
        delete m_label;
        return;
    }
    if (!m_label) {
        m_label = static_cast<QLabel*>(
            buildControl(markControl(m_look, 1.0), &m_view, m_view.pictures()));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(false);
        m_label->setText(m_look.text);
        m_label->setAccessibleName(m_look.spoken);
    }
    follow();
    m_label->show();
    m_label->raise();
}

void HostMark::setWords(const QString& text, const QString& spoken) {
    m_look.text = text;
    m_look.spoken = spoken;
    if (!m_label)
        return;
    m_label->setText(text);
    m_label->setAccessibleName(spoken);
    follow();
}

// The place is sought again at each layout: the mark's size follows the font's at the scale.
void HostMark::follow() {
    if (!m_label)
        return;
    const Control place = m_place(markControl(m_look, m_view.scale()), m_view);
    m_label->setGeometry(
        controlRect(place, m_view.scale()).translated(m_view.formArea().topLeft()));
}

} // namespace kit
