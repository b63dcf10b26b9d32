#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>

#include "foundation/text/UnicodeString.h"

namespace weft {

// Owners for the C handles of the text library.
template <auto Free>
struct FreeWith {
    template <class T>
    void operator()(T* handle) const {
        if (handle) Free(handle);
    }
};

using PangoContextPtr = std::unique_ptr<PangoContext, FreeWith<g_object_unref>>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, FreeWith<g_object_unref>>;
using PangoFontPtr = std::unique_ptr<PangoFont, FreeWith<g_object_unref>>;
using PangoFontMetricsPtr = std::unique_ptr<PangoFontMetrics, FreeWith<pango_font_metrics_unref>>;
using PangoFontDescriptionPtr = std::unique_ptr<PangoFontDescription, FreeWith<pango_font_description_free>>;
using PangoAttrListPtr = std::unique_ptr<PangoAttrList, FreeWith<pango_attr_list_unref>>;

// A text context over the pinned fonts. Metrics are left unhinted and glyph positions
// unrounded, so text measures the same at any scale and on any screen.
PangoContextPtr NewTextContext();

// The calling thread's own text context, made once (Pango's font maps are per thread too).
// Every layout the thread makes shares it, so nothing may change it.
PangoContext* ThreadTextContext();

// A layout in the calling thread's text context.
PangoLayoutPtr NewTextLayout();

// Gives the layout its text. Bytes that are not UTF-8 are read as Mac Roman, as everywhere
// else in the program.
void SetLayoutText(PangoLayout* layout, const UnicodeString& text);

}  // namespace weft
