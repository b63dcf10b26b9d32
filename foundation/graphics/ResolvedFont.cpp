/*
 * Loads a font once in the calling thread's context and keeps its measures, converted from Pango
 * units; they stay 0 if the font does not load.
 */
#include "foundation/graphics/ResolvedFont.h"

#include <algorithm>

namespace weft {

ResolvedFont::ResolvedFont(PangoFontDescriptionPtr description) : description_(std::move(description)) {
    PangoFontPtr loaded(pango_context_load_font(ThreadTextContext(), description_.get()));
    PangoFontMetricsPtr metrics(loaded ? pango_font_get_metrics(loaded.get(), nullptr) : nullptr);
    if (!metrics) return;
    int ascent = pango_font_metrics_get_ascent(metrics.get());
    int descent = pango_font_metrics_get_descent(metrics.get());
    // Pango reports a height of 0 when it is unknown, which makes the gap negative; it is then
    // stored as 0.
    int gap = pango_font_metrics_get_height(metrics.get()) - ascent - descent;
    ascent_ = static_cast<float>(ascent) / PANGO_SCALE;
    descent_ = static_cast<float>(descent) / PANGO_SCALE;
    leading_ = static_cast<float>(std::max(gap, 0)) / PANGO_SCALE;
}

}  // namespace weft
