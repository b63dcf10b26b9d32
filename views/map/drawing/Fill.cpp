#include "views/map/drawing/Fill.h"

#include <cairo.h>

#include <cmath>

#include "foundation/files/SFile.h"
#include "foundation/graphics/PNGImage.h"

namespace weft {

Fill::Fill(std::string const& name) : name_(name) {
    if (name_.empty()) return;
    SFile const file = SFile::Fill(name_);
    if (file.Exists()) image_ = DecodeImageFile(file.UnixPath(), "jpeg");
}

void Fill::Draw(DC* dc, SRect const& rect) {
    if (!image_) return;
    dc->Save();
    SRect crop(0, 0, rect.Width(), rect.Height());
    if (crop.Width() < 512 && crop.Height() < 350) crop = SRect(0, 0, 2 * crop.Width(), 2 * crop.Height());
    if (!crop.IsEmpty() && !(scaledImage_ && cropRect_ == crop)) Cut(crop);
    // Cairo's image surfaces run top-down like the flipped view, so the cut comes out upright
    // without turning the context over.
    if (scaledImage_) rect.DrawImage(dc, scaledImage_.get());
    dc->Restore();
}

// The part of the picture inside the crop, on whole pixels; nothing when they do not meet.
void Fill::Cut(SRect const& crop) {
    scaledImage_.reset();
    cropRect_ = crop;
    SRect const whole = crop.AsCGRect();
    int const width = cairo_image_surface_get_width(image_.get());
    int const height = cairo_image_surface_get_height(image_.get());
    int const cutWidth = static_cast<int>(std::fmin(whole.Right(), width) - std::fmax(whole.Left(), 0));
    int const cutHeight = static_cast<int>(std::fmin(whole.Bottom(), height) - std::fmax(whole.Top(), 0));
    if (cutWidth <= 0 || cutHeight <= 0) return;
    CairoSurfaceOwner cut(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cutWidth, cutHeight),
                          cairo_surface_destroy);
    CairoContextOwner const cg(cairo_create(cut.get()), cairo_destroy);
    cairo_set_source_surface(cg.get(), image_.get(), -std::fmax(whole.Left(), 0), -std::fmax(whole.Top(), 0));
    cairo_set_operator(cg.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cg.get());
    if (cairo_status(cg.get()) == CAIRO_STATUS_SUCCESS) scaledImage_ = std::move(cut);
}

}  // namespace weft
