#pragma once

#include <QColor>
#include <QString>
#include <map>
#include <optional>

namespace kit {

// How the hall's screen marks a control at a moment of the show; the host's window never does.
enum class Glow {
    Lit,  // a team's name when its button came first: bright yellow, dark blue letters
    Gold, // the final game's total once the pair reached the goal: gold figures on dark blue
};
using Glows = std::map<QString, Glow>; // by control name

// What a glowing control looks like: its background, its letters and the halo around it.
struct GlowLook {
    QColor background;
    QColor letters;
    QColor halo;
};
GlowLook glowLook(Glow glow);

// The glow's name in a message ("lit", "gold"), and the glow of a name; nothing for another.
QString glowName(Glow glow);
std::optional<Glow> glowNamed(const QString& name);

} // namespace kit
