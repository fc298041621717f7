#pragma once

namespace kit {

// Gives fontconfig a small configuration of the kit's own before Qt first asks it for fonts:
// the usual font folders and their caches, only the fonts the kit may draw with ("Comic Sans MS"
// where installed, DejaVu Sans for any character its face lacks; the bundled face is added by
// the kit itself), and the rendering Debian sets by default. The desktop's full configuration
// (dozens of XML files parsed at every start, and every installed font listed) would cost more
// at start than the whole window. Where this cannot be set up, the system's configuration serves.
void useKitFontConfiguration();

} // namespace kit
