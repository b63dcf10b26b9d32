#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PangoHandles.h"

namespace weft {

// A legacy platform text style that styles may carry along; never used for drawing.
struct OpaqueATSUStyle;

// How a piece of text is drawn: font, size, traits, strike-out, colour, alignment and
// extra leading.
class PStyle {
public:
    // What the text layout needs of a style.
    struct TextAttributes {
        PColor color;
        PangoFontDescriptionPtr font;
        double lineHeightMultiple = 1;
        double paragraphSpacing = 0;
        // Left stands for the natural alignment: the layout mirrors it for right-to-left text.
        PangoAlignment alignment = PANGO_ALIGN_LEFT;
    };

    PStyle();
    explicit PStyle(OpaqueATSUStyle* handle);
    // Copies leave the legacy handle behind: a copy has none, an assigned style keeps its own.
    PStyle(const PStyle& other);
    PStyle& operator=(const PStyle& other);
    virtual ~PStyle();

    virtual TextAttributes CoreText() const;

    static std::unique_ptr<PStyle> CreateStyleFor(const std::string& name, double size, const PColor& color,
                                                  bool bold, bool italic, bool strike, int alignment,
                                                  double leading);
    static std::unique_ptr<PStyle> Helvetica(double size);
    // The shared style for link labels; valid until a call with another size or colour.
    static PStyle* LinkStyle(double size, const PColor& color);

    bool Strike() const { return strike; }
    PColor Color() const { return color; }

    OpaqueATSUStyle* style = nullptr;
    // -1 right, 1 centred, anything else natural.
    int alignment = 0;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    double leading = 0;
    double size = 0;
    std::string fontName = "invalid";
    PColor color;

private:
    void CopyFrom(const PStyle& other);

    static std::unique_ptr<PStyle> linkStyle;
    static double linkStyleSize;
    static PColor linkStyleColor;
};

}  // namespace weft
