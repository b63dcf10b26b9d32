#pragma once

#include <string>
#include <vector>

#include "foundation/graphics/PangoHandles.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/text/UnicodeString.h"

namespace weft {

class DC;
class PStyle;
class SRect;

// A text laid out in a rectangle and drawn line by line, or measured.
class PText {
public:
    PText();
    explicit PText(const UnicodeString& text);
    explicit PText(const std::string& utf8);
    virtual ~PText();

    // The text as one line in rect: left and natural text runs on past the right edge
    // (and is clipped there), right and centred text aligns within rect.
    virtual void DrawLine(DC* dc, int alignment, const PStyle* style, const SRect& rect);
    // The text wrapped inside rect. The alignment of the style applies, not this one.
    virtual void Draw(DC* dc, int alignment, const PStyle* style, const SRect& rect);
    // The width of the first line, laid out unwrapped; 0 for the empty text.
    virtual double Measure(const PStyle* style);
    virtual void DrawCT(DC* dc, int alignment, const PStyle* style, const SRect& rect);
    // Lays the text out in the box path and draws it, clipped to rect.
    virtual void DrawCT(DC* dc, int alignment, const PStyle* style, const SRect& rect, const SRect& path);
    // Draws the lines of the layout that fit in box, at most the first 999.
    virtual void DoDraw(DC* dc, PangoLayout* frame, const PStyle* style, const SRect& box);

    // The text laid out in the style, wrapped at the width.
    PangoLayoutPtr Layout(const PStyle& style, double width) const;
    // Fills the origins of the lines that fit in the frame's height, at most limit of them,
    // and answers how many there are. Origins are measured from the bottom left, y upwards.
    int FrameLines(PangoLayout* frame, int limit);
    const std::vector<SPoint>& Origins() const { return origins_; }
    // The box a text wrapped inside rect is laid out in and drawn from.
    static SRect LayoutBox(const SRect& rect);
    // How many lines a wrapped text draws at most.
    static constexpr int kDrawnLines = 999;

private:

    UnicodeString text_;
    std::vector<SPoint> origins_;
};

}  // namespace weft
