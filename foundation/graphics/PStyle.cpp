/*
 * Builds text styles and turns them into what a Pango layout takes: a font description, spacing
 * and an alignment. The factories fill a default style field by field, and CoreText reads the
 * fields afresh on each call, so a changed field shows in the next layout. One link style is kept
 * in static members together with the size and colour it was made for, and is rebuilt when either
 * differs.
 */
#include "foundation/graphics/PStyle.h"

#include "foundation/graphics/FontFaces.h"

namespace weft {

namespace {

const char kFallbackName[] = "HelveticaNeue";

}  // namespace

std::unique_ptr<PStyle> PStyle::linkStyle;
double PStyle::linkStyleSize = 0;
PColor PStyle::linkStyleColor;

PStyle::PStyle() = default;

PStyle::PStyle(OpaqueATSUStyle* handle) : style(handle), fontName(kFallbackName) {}

PStyle::PStyle(const PStyle& other) {
    CopyFrom(other);
}

PStyle& PStyle::operator=(const PStyle& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

PStyle::~PStyle() = default;

// A new field has to be added here as well, or copies will keep its old or default value without
// notice.
void PStyle::CopyFrom(const PStyle& other) {
    alignment = other.alignment;
    bold = other.bold;
    italic = other.italic;
    strike = other.strike;
    leading = other.leading;
    size = other.size;
    fontName = other.fontName;
    color = other.color;
}

std::unique_ptr<PStyle> PStyle::CreateStyleFor(const std::string& name, double size, const PColor& color,
                                               bool bold, bool italic, bool strike, int alignment,
                                               double leading) {
    auto made = std::make_unique<PStyle>();
    made->fontName = name;
    made->size = size;
    made->color = color;
    made->bold = bold;
    made->italic = italic;
    made->strike = strike;
    made->alignment = alignment;
    made->leading = leading;
    return made;
}

std::unique_ptr<PStyle> PStyle::Helvetica(double size) {
    return CreateStyleFor(kFallbackName, size, PColor::Black(), false, false, false, 0, 0);
}

PStyle* PStyle::LinkStyle(double size, const PColor& color) {
    if (linkStyle && linkStyleSize == size && linkStyleColor == color) return linkStyle.get();
    // The assignment frees the previous link style, so pointers from earlier calls dangle from
    // here on.
    linkStyle = CreateStyleFor(kFallbackName, size, color, false, false, false, 0, 0);
    linkStyleSize = size;
    linkStyleColor = color;
    return linkStyle.get();
}

PStyle::TextAttributes PStyle::CoreText() const {
    TextAttributes attributes;
    attributes.color = color;
    // HasFace is asked only when a trait is set. Where the face is missing, bold italic becomes
    // HelveticaNeue with both traits, while bold alone keeps its family and turns regular.
    if ((bold || italic) && !HasFace(fontName, bold, italic)) {
        // A missing italic is taken from the fallback family; a missing bold is simply left out.
        attributes.font = italic ? DescribeFont(kFallbackName, size, bold, italic)
                                 : DescribeFont(fontName, size, false, false);
    } else {
        attributes.font = DescribeFont(fontName, size, bold, italic);
    }
    // Styles are made with a positive size; one without a size keeps single spacing.
    attributes.lineHeightMultiple = size > 0 ? (leading + size) / size : 1;
    // PText::FrameLines works out its paragraph gap from the layout's font description, not from
    // this field.
    attributes.paragraphSpacing = size * 0.5;
    attributes.alignment = alignment == -1  ? PANGO_ALIGN_RIGHT
                           : alignment == 1 ? PANGO_ALIGN_CENTER
                                            : PANGO_ALIGN_LEFT;
    return attributes;
}

}  // namespace weft
