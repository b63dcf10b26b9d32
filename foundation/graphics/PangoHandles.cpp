/*
 * Makes the Pango contexts and layouts that text is measured and drawn with, one context per
 * thread, and fills layouts with valid UTF-8.
 */
#include "foundation/graphics/PangoHandles.h"

namespace weft {

PangoContextPtr NewTextContext() {
    PangoContextPtr context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context.get(), options);
    // Pango keeps its own copy of the options, so ours is freed here.
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    return context;
}

PangoContext* ThreadTextContext() {
    // Built on a thread's first call and released when that thread ends.
    thread_local PangoContextPtr context = NewTextContext();
    return context.get();
}

PangoLayoutPtr NewTextLayout() {
    return PangoLayoutPtr(pango_layout_new(ThreadTextContext()));
}

void SetLayoutText(PangoLayout* layout, const UnicodeString& text) {
    std::string utf8 = text.UTF8();
    if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr)) {
        // The round trip through UTF-16 yields well-formed UTF-8, which Pango requires.
        utf8 = UnicodeString(text.UTF16()).UTF8();
    }
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace weft
