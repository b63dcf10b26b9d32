#pragma once

namespace weft::platform {

// Makes fontconfig read the bundle's fonts.conf, which maps the font names documents
// use to free fonts with close metrics. Call before any text is measured; a
// FONTCONFIG_FILE already set by the user wins.
void PinFonts();

}  // namespace weft::platform
