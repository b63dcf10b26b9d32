/*
 * Draws wrapped text from a kept Pango layout, which is rebuilt through PText when the key differs
 * from the last one. The layout, its line pointers and their origins are replaced together, and
 * each draw then passes them to PTextLine.
 */
#include "foundation/graphics/PTextFrame.h"

#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/PText.h"
#include "foundation/graphics/PTextLine.h"
#include "foundation/graphics/SRect.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

namespace {

// As wide as PText lays a single line out.
constexpr double kOneLineWidth = 999;

}  // namespace

void PTextFrame::Draw(DC* dc, const std::string& utf8, const PStyle* style, const SRect& rect) {
    if (!style || utf8.empty() || rect.Width() < 1) return;
    StDrawingState state(dc);
    rect.Clip(dc);
    SRect const box = PText::LayoutBox(rect);
    SRect const path = box.AsCGRect();
    // Colour and strike-out are not part of the key because PTextLine reads them from the style at
    // each draw. The rectangle's position is left out too, since origins are relative to the box.
    Key key{utf8,           style->fontName, style->size,  style->bold,  style->italic,
            style->alignment, style->leading, path.Width(), path.Height()};
    if (!layout_ || !(key == key_)) {
        PText text(utf8);
        layout_ = text.Layout(*style, path.Width());
        pango_layout_set_height(layout_.get(), static_cast<int>(path.Height() * PANGO_SCALE));
        int const count = text.FrameLines(layout_.get(), PText::kDrawnLines);
        origins_ = text.Origins();
        lines_.clear();
        // These pointers belong to layout_ and are valid only while it lives.
        for (int i = 0; i < count; ++i) lines_.push_back(pango_layout_get_line_readonly(layout_.get(), i));
        key_ = std::move(key);
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        PTextLine line(dc, style, box, lines_[i]);
        line.DoDrawLine(origins_[i]);
        line.DoDrawStrikeout(origins_[i]);
    }
}

void PTextFrame::DrawLine(DC* dc, const std::string& utf8, int alignment, const PStyle* style, const SRect& rect) {
    if (utf8.empty()) return;
    StDrawingState state(dc);
    rect.Clip(dc);
    SRect box(rect);
    // The clip is already set from the narrower rect, so widening the box stops wrapping without
    // painting further right.
    if (alignment != -1 && alignment != 1) box.SetWidth(kOneLineWidth);
    Draw(dc, utf8, style, box);
}

}  // namespace weft
