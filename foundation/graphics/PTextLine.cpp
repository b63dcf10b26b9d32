/*
 * Paints one line of a Pango layout with cairo and strikes it through if the style asks for it.
 * Both steps take the same origin and turn its upward y into cairo's downward y by subtracting it
 * from the rectangle's bottom.
 */
#include "foundation/graphics/PTextLine.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/PangoHandles.h"
#include "foundation/graphics/SLine.h"

namespace weft {

PTextLine::PTextLine(DC* dc, const PStyle* style, const SRect& rect, PangoLayoutLine* line)
    : dc_(dc), style_(style), rect_(rect), line_(line) {}

PTextLine::~PTextLine() = default;

void PTextLine::DoDrawLine(const SPoint& origin) {
    cairo_t* cg = dc_ ? dc_->GetCG() : nullptr;
    if (!cg || !line_) return;
    PColor colour = style_->Color();
    cairo_save(cg);
    // Colour channels run to 65535 and cairo wants 0 to 1; alpha is only multiplied by the
    // context's opacity.
    cairo_set_source_rgba(cg, colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0,
                          colour.Alpha() * dc_->GetOpacity());
    // With the bottom at 100 and origin.y at 30, the baseline lies at 70.
    cairo_move_to(cg, rect_.Left() + origin.x, rect_.Bottom() - origin.y);
    pango_cairo_show_layout_line(cg, line_);
    // cairo_restore does not bring back the path, so the current point must be cleared here or it
    // would leak into later drawing.
    cairo_new_path(cg);
    cairo_restore(cg);
}

double PTextLine::Ascent() const {
    // The tallest ascent among the fonts the line uses.
    int ascent = 0;
    for (GSList* run = line_ ? line_->runs : nullptr; run; run = run->next) {
        auto* glyphs = static_cast<PangoGlyphItem*>(run->data);
        PangoFontMetricsPtr metrics(pango_font_get_metrics(glyphs->item->analysis.font, nullptr));
        if (metrics) ascent = std::max(ascent, pango_font_metrics_get_ascent(metrics.get()));
    }
    return static_cast<double>(ascent) / PANGO_SCALE;
}

double PTextLine::LineWidth() const {
    if (!line_) return 0;
    PangoRectangle ink;
    pango_layout_line_get_extents(line_, &ink, nullptr);
    return static_cast<double>(ink.width) / PANGO_SCALE;
}

void PTextLine::DoDrawStrikeout(const SPoint& origin) {
    if (!style_->Strike()) return;
    style_->Color().Stroke(dc_);
    if (dc_) dc_->PenSize(2);
    double x = rect_.Left() + origin.x;
    // A quarter of the ascent above the baseline: for a baseline at 70 and an ascent of 12, y is
    // 67.
    double y = rect_.Bottom() - origin.y - 0.25 * Ascent();
    SLine::Draw(dc_, SPoint(x, y), SPoint(x + LineWidth(), y));
}

}  // namespace weft
