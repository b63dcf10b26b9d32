/*
 * Allocates zeroed pixels for the rectangle and wraps them in a Cairo surface and context.
 * Fractions are cut off, so 10.9 by 5 gives 10 columns, 5 rows and 40 bytes a row. On failure
 * every owner ends up null.
 */
#include "foundation/graphics/Offscreen.h"

#include <cmath>
#include <new>

namespace weft {

Offscreen::Offscreen(SRect const& rect) : rect_(rect) {
    double width = std::trunc(rect.Width());
    double height = std::trunc(rect.Height());
    // Cairo's image surfaces reach no further than 32767 pixels a side.
    if (!(width >= 1 && width <= 32767 && height >= 1 && height <= 32767)) return;
    int columns = static_cast<int>(width);
    int rows = static_cast<int>(height);
    int bytesPerRow = 4 * columns;
    buffer_.reset(new (std::nothrow) unsigned char[static_cast<size_t>(rows) * bytesPerRow]());
    if (!buffer_) return;
    surface_.reset(
        cairo_image_surface_create_for_data(buffer_.get(), CAIRO_FORMAT_ARGB32, columns, rows, bytesPerRow));
    if (cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS) {
        cg_.reset(cairo_create(surface_.get()));
        if (cairo_status(cg_.get()) == CAIRO_STATUS_SUCCESS) return;
    }
    // The context draws on the surface and the surface into the buffer, so they are released in
    // that order.
    cg_.reset();
    surface_.reset();
    buffer_.reset();
}

}  // namespace weft
