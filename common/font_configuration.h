#pragma once

namespace kit {

// Gives fontconfig a small configuration of the kit's own before Qt first asks it for fonts:
// the usual font folders and their caches, and the rendering Debian sets by default. The
// desktop's full configuration (dozens of XML files, parsed at every start) only tunes fonts
// the kit does not use. Where this cannot be set up, the system's configuration serves.
void useKitFontConfiguration();

} // namespace kit
