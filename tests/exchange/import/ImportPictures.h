/*
 * Makes small pictures and PDF pages with cairo for the import tests, the PNG as bytes in memory
 * and the PDF as a file at a path.
 */
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

namespace weft::test {

// Has the form cairo asks of a stream writer. It may be called several times for one picture, so
// it appends; any status but success would end the writing.
inline cairo_status_t AppendBytes(void* closure, unsigned char const* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<char const*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG of the size, filled with one colour.
inline std::string PNG(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    // Equal sizes give equal bytes, which tests rely on when they call this again to compare.
    cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// A one-page PDF showing the text.
inline void WritePDF(std::string const& path, std::string const& text) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 300, 200);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, 20, 50);
    cairo_show_text(cr, text.c_str());
    cairo_destroy(cr);
    // The file is complete only when the surface is finished, which happens as its last reference
    // goes. The context holds one too and is therefore destroyed first.
    cairo_surface_destroy(surface);
}

}  // namespace weft::test
