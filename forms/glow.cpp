/*
 * Maps each Glow to its background, letter and halo colours, and converts between a glow and its
 * message name.
 */
#include "forms/glow.h"

using namespace Qt::Literals::StringLiterals;

namespace kit {

GlowLook glowLook(Glow glow) {
    switch (glow) {
    case Glow::Lit:
        return {.background = QColor(0xFF, 0xE0, 0x3C),
                .letters = QColor(0x00, 0x00, 0x80),
                .halo = QColor(0xFF, 0xF0, 0x80)};
    case Glow::Gold:
        return {.background = QColor(0x14, 0x24, 0x5A),
                .letters = QColor(0xFF, 0xC8, 0x20),
                .halo = QColor(0xFF, 0xC8, 0x20)};
    }
    // Reached only by a value outside the enumerators; the default GlowLook has invalid colours.
    return {};
}

QString glowName(Glow glow) {
    // Any glow that is not Lit is named "gold".
    return glow == Glow::Lit ? u"lit"_s : u"gold"_s;
}

std::optional<Glow> glowNamed(const QString& name) {
    // Only the exact, case-sensitive names match; any other name yields nullopt.
    if (name == u"lit"_s)
        return Glow::Lit;
    if (name == u"gold"_s)
        return Glow::Gold;
    return std::nullopt;
}

} // namespace kit
