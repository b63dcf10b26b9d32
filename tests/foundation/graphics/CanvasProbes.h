#pragma once

#include <cairo.h>

#include "tests/foundation/graphics/OffscreenCanvas.h"

namespace weft::test {

inline constexpr OffscreenCanvas::Pixel kWhite{255, 255, 255, 255};
inline constexpr OffscreenCanvas::Pixel kBlack{0, 0, 0, 255};

// Covers the whole canvas with an opaque colour, components 0..1.
inline void Clear(OffscreenCanvas& canvas, double red, double green, double blue) {
    cairo_t* cg = canvas.cg();
    cairo_save(cg);
    cairo_reset_clip(cg);
    cairo_set_source_rgb(cg, red, green, blue);
    cairo_paint(cg);
    cairo_restore(cg);
}

// Whether any pixel of the area, right and bottom excluded, differs from colour.
inline bool AnyDiffer(const OffscreenCanvas& canvas, int left, int top, int right, int bottom,
                      OffscreenCanvas::Pixel colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (canvas.At(x, y) != colour) return true;
    return false;
}

// Whether two canvases of the same size hold the same pixels.
inline bool SameAs(const OffscreenCanvas& a, const OffscreenCanvas& b) {
    cairo_surface_t* surface = cairo_get_target(a.cg());
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

}  // namespace weft::test
