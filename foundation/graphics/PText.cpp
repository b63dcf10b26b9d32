#include "foundation/graphics/PText.h"

#include <algorithm>
#include <cstring>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/PTextLine.h"
#include "foundation/graphics/SRect.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

namespace {

// The layout keeps this many line origins; drawing uses one fewer.
constexpr int kOriginStore = 1000;
// Small boxes are laid out twice as high, so the layout does not drop their last line.
constexpr double kSmallBox = 48;
constexpr double kUnlimited = 9999;
constexpr double kOneLineWidth = 999;

}  // namespace

SRect PText::LayoutBox(const SRect& rect) {
    SRect box(rect);
    if (box.Height() < kSmallBox) box.SetHeight(box.Height() * 2);
    return box;
}

PText::PText() = default;

PText::PText(const UnicodeString& text) : text_(text) {}

PText::PText(const std::string& utf8) : text_(utf8) {}

PText::~PText() = default;

PangoLayoutPtr PText::Layout(const PStyle& style, double width) const {
    PStyle::TextAttributes attributes = style.CoreText();
    PangoLayoutPtr layout = NewTextLayout();
    pango_layout_set_font_description(layout.get(), attributes.font.get());
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout.get(), attributes.alignment);
    // Lines are spaced by the font's full line height, leading included, as fonts measure
    // it (SFont::LineHeight); Pango's own factor would leave the leading out.
    PangoFontPtr font(pango_context_load_font(pango_layout_get_context(layout.get()), attributes.font.get()));
    PangoFontMetricsPtr metrics(font ? pango_font_get_metrics(font.get(), nullptr) : nullptr);
    if (metrics) {
        int lineHeight =
            static_cast<int>(attributes.lineHeightMultiple * pango_font_metrics_get_height(metrics.get()));
        PangoAttrListPtr list(pango_attr_list_new());
        pango_attr_list_insert(list.get(), pango_attr_line_height_new_absolute(lineHeight));
        pango_layout_set_attributes(layout.get(), list.get());
    }
    SetLayoutText(layout.get(), text_);
    return layout;
}

int PText::FrameLines(PangoLayout* frame, int limit) {
    origins_.clear();
    // The path's height rides on the layout; without ellipsizing it does not change the lines.
    int height = pango_layout_get_height(frame);
    // Paragraphs are set apart by half the font size.
    int paragraphSpacing = 0;
    if (const PangoFontDescription* font = pango_layout_get_font_description(frame)) {
        paragraphSpacing = pango_font_description_get_size(font) / 2;
    }
    std::unique_ptr<PangoLayoutIter, FreeWith<pango_layout_iter_free>> lines(pango_layout_get_iter(frame));
    PangoLayoutIter* iter = lines.get();
    int extra = 0;
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        if (!origins_.empty() && line->is_paragraph_start) extra += paragraphSpacing;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        // Lines that do not fit entirely are left out, and so is everything after them.
        if (logical.y + logical.height + extra > height) break;
        PangoRectangle own;
        pango_layout_line_get_extents(line, nullptr, &own);
        int baseline = pango_layout_iter_get_baseline(iter) + extra;
        origins_.emplace_back(static_cast<double>(logical.x - own.x) / PANGO_SCALE,
                              static_cast<double>(height - baseline) / PANGO_SCALE);
    } while (static_cast<int>(origins_.size()) < limit && pango_layout_iter_next_line(iter));
    return static_cast<int>(origins_.size());
}

void PText::DoDraw(DC* dc, PangoLayout* frame, const PStyle* style, const SRect& box) {
    int count = FrameLines(frame, kDrawnLines);
    for (int i = 0; i < count; ++i) {
        PTextLine line(dc, style, box, pango_layout_get_line_readonly(frame, i));
        line.DoDrawLine(origins_[i]);
        line.DoDrawStrikeout(origins_[i]);
    }
}

void PText::DrawCT(DC* dc, int alignment, const PStyle* style, const SRect& rect, const SRect& path) {
    StDrawingState state(dc);
    rect.Clip(dc);
    PangoLayoutPtr frame = Layout(*style, path.Width());
    pango_layout_set_height(frame.get(), static_cast<int>(path.Height() * PANGO_SCALE));
    DoDraw(dc, frame.get(), style, LayoutBox(rect));
}

void PText::DrawCT(DC* dc, int alignment, const PStyle* style, const SRect& rect) {
    if (!style || text_.UTF8().empty() || rect.Width() < 1) return;
    StDrawingState state(dc);
    rect.Clip(dc);
    DrawCT(dc, alignment, style, rect, LayoutBox(rect).AsCGRect());
}

void PText::Draw(DC* dc, int alignment, const PStyle* style, const SRect& rect) {
    DrawCT(dc, alignment, style, rect);
}

void PText::DrawLine(DC* dc, int alignment, const PStyle* style, const SRect& rect) {
    if (text_.empty()) return;
    StDrawingState state(dc);
    rect.Clip(dc);
    SRect box(rect);
    if (alignment != -1 && alignment != 1) box.SetWidth(kOneLineWidth);
    Draw(dc, alignment, style, box);
}

double PText::Measure(const PStyle* style) {
    if (!style || text_.UTF8().empty()) return 0;
    PangoLayoutPtr frame = Layout(*style, kUnlimited);
    pango_layout_set_height(frame.get(), static_cast<int>(kUnlimited * PANGO_SCALE));
    if (FrameLines(frame.get(), kOriginStore) == 0) return 0;
    PangoLayoutLine* line = pango_layout_get_line_readonly(frame.get(), 0);
    // Where the text ends on its first line; a later end counts as the line's own end.
    int length = static_cast<int>(strlen(pango_layout_get_text(frame.get())));
    int end = std::min(length, line->start_index + line->length);
    int x = 0;
    pango_layout_line_index_to_x(line, end, FALSE, &x);
    return static_cast<double>(x) / PANGO_SCALE;
}

}  // namespace weft
