/*
 * Decodes image data into premultiplied Cairo surfaces and paints them into a rectangle. A
 * PNGImage names a file and loads it when Image is first called, which keeps the surface for later
 * drawing and thumbnails. Raw bytes, or a file given by path, go through the DecodeImage functions
 * instead, which pick the decoder by its kind. Both Draw methods end in DrawImage.
 */
#include "foundation/graphics/PNGImage.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "foundation/graphics/SRect.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

namespace {

constexpr int kThumbnailSize = 16;

struct PixbufFree {
    void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};

// Cairo wants premultiplied native-endian ARGB; the decoder gives straight RGB(A) bytes.
CairoSurfaceOwner SurfaceFromPixbuf(GdkPixbuf* pixbuf) {
    int width = gdk_pixbuf_get_width(pixbuf);
    int height = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    CairoSurfaceOwner surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                              cairo_surface_destroy);
    // The loop below reads one byte a sample and at least three samples a pixel, so other layouts
    // are refused.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (hasAlpha ? 4 : 3)) {
        return {nullptr, cairo_surface_destroy};
    }
    cairo_surface_flush(surface.get());
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* target = cairo_image_surface_get_data(surface.get());
    int targetStride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Each row is found by its stride, as either side may pad its rows.
        const guchar* in = source + static_cast<size_t>(y) * sourceStride;
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<size_t>(y) * targetStride);
        for (int x = 0; x < width; ++x, in += channels) {
            uint32_t alpha = hasAlpha ? in[3] : 255;
            // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100. No
            // result exceeds alpha, as premultiplied pixels require.
            auto premultiply = [alpha](uint32_t c) { return (c * alpha + 127) / 255; };
            out[x] =
                (alpha << 24) | (premultiply(in[0]) << 16) | (premultiply(in[1]) << 8) | premultiply(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

struct LoaderFree {
    void operator()(GdkPixbufLoader* loader) const {
        // gdk-pixbuf wants a loader closed before its last reference goes; closing one that is
        // already closed does nothing.
        gdk_pixbuf_loader_close(loader, nullptr);
        g_object_unref(loader);
    }
};

}  // namespace

CairoSurfaceOwner DecodeImageBytes(std::string const& bytes, std::string const& kind) {
    std::unique_ptr<GdkPixbufLoader, LoaderFree> loader(
        gdk_pixbuf_loader_new_with_type(kind.c_str(), nullptr));
    if (!loader || bytes.empty()) return {nullptr, cairo_surface_destroy};
    bool const written = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<guchar const*>(bytes.data()),
                                                 bytes.size(), nullptr) != 0;
    // Closing ends the decoding and reports errors found at the end of the data, so the pixbuf is
    // fetched only afterwards. It belongs to the loader, so its pixels are copied out before the
    // loader goes.
    if (!written || !gdk_pixbuf_loader_close(loader.get(), nullptr)) return {nullptr, cairo_surface_destroy};
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    return pixbuf != nullptr ? SurfaceFromPixbuf(pixbuf) : CairoSurfaceOwner(nullptr, cairo_surface_destroy);
}

CairoSurfaceOwner DecodeImageBytes(std::string const& bytes) {
    for (char const* kind : {"png", "jpeg"})
        if (CairoSurfaceOwner image = DecodeImageBytes(bytes, kind)) return image;
    return {nullptr, cairo_surface_destroy};
}

CairoSurfaceOwner DecodeImageFile(std::string const& path, std::string const& kind) {
    std::ifstream in(path, std::ios::binary);
    std::string const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return {nullptr, cairo_surface_destroy};
    return DecodeImageBytes(bytes, kind);
}

PNGImage::PNGImage(std::string name) : name_(std::move(name)) {}

PNGImage::~PNGImage() = default;

SFile PNGImage::GetFile() const {
    return SFile::ResourceFile(name_);
}

bool PNGImage::IsValid() const {
    // Tests that the file exists, not that it decodes. GetFile is virtual, so a subclass's own
    // lookup is used.
    return GetFile().Exists();
}

cairo_surface_t* PNGImage::Image() {
    // A missing file is remembered, so it is looked for once; the surface returned still belongs
    // to this object.
    if (image_ || missing_) return image_.get();
    SFile file = GetFile();
    if (!file.Exists()) {
        missing_ = true;
        return nullptr;
    }
    std::unique_ptr<GdkPixbuf, PixbufFree> pixbuf(gdk_pixbuf_new_from_file(file.NSPath().c_str(), nullptr));
    if (pixbuf) image_ = SurfaceFromPixbuf(pixbuf.get());
    return image_.get();
}

CairoSurfaceOwner PNGImage::CreateThumbnail() {
    cairo_surface_t* image = Image();
    if (!image) return {nullptr, cairo_surface_destroy};
    CairoSurfaceOwner thumbnail(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kThumbnailSize, kThumbnailSize),
        cairo_surface_destroy);
    CairoContextOwner cg(cairo_create(thumbnail.get()), cairo_destroy);
    // Each axis has its own scale, so a 32 by 64 image shrinks by 0.5 and 0.25 and fills the
    // square.
    cairo_scale(cg.get(), static_cast<double>(kThumbnailSize) / cairo_image_surface_get_width(image),
                static_cast<double>(kThumbnailSize) / cairo_image_surface_get_height(image));
    cairo_set_source_surface(cg.get(), image, 0, 0);
    cairo_paint(cg.get());
    return thumbnail;
}

void PNGImage::Draw(DC* dc, const SRect& rect) {
    Draw(dc, rect, false);
}

void PNGImage::Draw(DC* dc, const SRect& rect, bool erase) {
    // Tested before Image is called, so that nothing is loaded when there is nowhere to draw.
    if (rect.IsEmpty() || !dc || !dc->GetCG()) return;
    DrawImage(dc, Image(), rect, erase);
}

void DrawImage(DC* dc, cairo_surface_t* image, const SRect& rect, bool erase) {
    cairo_t* cg = dc ? dc->GetCG() : nullptr;
    if (!cg || !image || rect.IsEmpty()) return;
    StDrawingState state(dc);
    SRect destination = rect.AsCGRect();
    cairo_rectangle(cg, destination.Left(), destination.Top(), destination.Width(), destination.Height());
    cairo_clip(cg);
    cairo_translate(cg, destination.Left(), destination.Top());
    // An image 200 wide for a rectangle 50 wide is scaled by 0.25; translating first keeps the
    // offset out of that scale.
    cairo_scale(cg, destination.Width() / cairo_image_surface_get_width(image),
                destination.Height() / cairo_image_surface_get_height(image));
    cairo_set_source_surface(cg, image, 0, 0);
    // DEST_OUT removes what is already there in proportion to the image's alpha and ignores its
    // colours.
    cairo_set_operator(cg, erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(cg, dc->GetOpacity());
}

}  // namespace weft
