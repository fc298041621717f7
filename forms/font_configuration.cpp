/*
 * Loads a font setup for fontconfig from XML held in memory and makes it the current
 * configuration, so the process finds only the fonts and rendering settings that text names. Call
 * it before anything asks fontconfig for fonts. If any step fails, the configuration already in
 * force stays.
 */
#include "forms/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace kit {
namespace {

// The glob * in rejectfont turns away every font, acceptfont lets back only the two families
// named, and the match block gives each font found the same rendering settings.
constexpr char configuration[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <selectfont>
    <rejectfont><glob>*</glob></rejectfont>
    <acceptfont>
      <pattern><patelt name="family"><string>Comic Sans MS</string></patelt></pattern>
      <pattern><patelt name="family"><string>DejaVu Sans</string></patelt></pattern>
    </acceptfont>
  </selectfont>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
</fontconfig>
)";

} // namespace

void useKitFontConfiguration() {
    FcConfig* config = FcConfigCreate();
    const auto* text = reinterpret_cast<const FcChar8*>(configuration);
    // The steps short-circuit in order: parse, then build the font list from the folders named,
    // then install it. Once one step fails, the later ones are not attempted.
    if (!config || !FcConfigParseAndLoadFromMemory(config, text, FcTrue) ||
        !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        // Here the configuration was never made current, so this releases the only reference to
        // it.
        if (config)
            FcConfigDestroy(config);
        return;
    }
    FcConfigDestroy(config); // the current configuration holds its own reference
}

} // namespace kit
