/*
 * Draws text in a rectangle through PText, with a default style where the caller gives none. The
 * std::string overloads only convert to UnicodeString and forward, so the missing style is dealt
 * with in the UnicodeString ones.
 */
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/PText.h"
#include "foundation/graphics/SRect.h"
#include "foundation/text/UnicodeString.h"

namespace weft {
namespace {

std::unique_ptr<PStyle> DefaultStyle(int alignment) {
    return PStyle::CreateStyleFor("HelveticaNeue", 16, PColor::Black(), false, false, false, alignment, 0);
}

}  // namespace

void SRect::DrawP(DC* dc, std::string const& text, int alignment, PStyle const* style) const {
    DrawP(dc, UnicodeString(text), alignment, style);
}

void SRect::DrawP(DC* dc, UnicodeString const& text, int alignment, PStyle const* style) const {
    // Declared outside the if so that a default style lives until Draw returns; style only borrows
    // it.
    std::unique_ptr<PStyle> temporary;
    if (!style) {
        temporary = DefaultStyle(alignment);
        style = temporary.get();
    }
    PText(text).Draw(dc, alignment, style, *this);
}

void SRect::DrawLineP(DC* dc, UnicodeString const& text, int alignment, PStyle const* style) const {
    std::unique_ptr<PStyle> temporary;
    if (!style) {
        temporary = DefaultStyle(0);
        style = temporary.get();
    }
    PText(text).DrawLine(dc, alignment, style, *this);
}

void SRect::DrawLineP(DC* dc, std::string const& text, int alignment, PStyle const* style) const {
    DrawLineP(dc, UnicodeString(text), alignment, style);
}

}  // namespace weft
