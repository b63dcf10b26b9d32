/*
 * Builds the two looks of legacy text, one for text that no run covers and one for a styled run.
 */
#include "formats/legacy/WFWTextFormat.h"

#include <cstdint>

namespace weft {

platform::TextAttributes WFWTextFormat::TextStyle() const {
    platform::TextAttributes look;
    look.fontFamily = FontName();
    look.fontSize = FontSize();
    return look;
}

// A run of size 10 comes out at about 14 points, while uncovered text stays at 24.
platform::TextAttributes WFWTextFormat::FontFor(StyleElement const& run) const {
    platform::TextAttributes look;
    look.fontFamily = FontName();
    // The stored size is an unsigned 16-bit number.
    look.fontSize =
        static_cast<float>(static_cast<std::uint16_t>(run.size)) * static_cast<float>(Magnification());
    look.bold = run.Bold();
    look.italic = run.Italic();
    return look;
}

}  // namespace weft
