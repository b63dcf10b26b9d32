#pragma once

#include <string>
#include <vector>

#include "foundation/graphics/PangoHandles.h"
#include "foundation/graphics/SPoint.h"

namespace weft {

class DC;
class PStyle;
class SRect;

// A text wrapped inside a rectangle as PText draws it, laid out once and kept with the origins
// of its lines until the text, the style's font, spacing or alignment, or the rectangle's size
// changes: a title drawn at every frame is laid out by Pango only when it changed.
class PTextFrame {
public:
    void Draw(DC* dc, const std::string& utf8, const PStyle* style, const SRect& rect);
    // As PText::DrawLine: one line, run on past the right edge unless right or centred.
    void DrawLine(DC* dc, const std::string& utf8, int alignment, const PStyle* style, const SRect& rect);

private:
    struct Key {
        std::string text;
        std::string fontName;
        double size = 0;
        bool bold = false;
        bool italic = false;
        int alignment = 0;
        double leading = 0;
        double width = 0;
        double height = 0;
        bool operator==(const Key&) const = default;
    };

    Key key_;
    PangoLayoutPtr layout_;
    std::vector<PangoLayoutLine*> lines_;
    std::vector<SPoint> origins_;
};

}  // namespace weft
