#pragma once

#include <string>

#include "foundation/files/SFile.h"
#include "foundation/graphics/DC.h"

namespace weft {

class SRect;

// Decodes an image file of the kind gdk-pixbuf names ("png", "jpeg"), refusing any other kind,
// into an image surface; null when the file is missing or does not decode.
CairoSurfaceOwner DecodeImageFile(std::string const& path, std::string const& kind);
CairoSurfaceOwner DecodeImageBytes(std::string const& bytes, std::string const& kind);
// Bytes from a document: only a PNG or a JPEG is decoded.
CairoSurfaceOwner DecodeImageBytes(std::string const& bytes);

// Paints the image scaled to fill the rectangle, at the context's opacity; with erase, it clears
// the destination where it is opaque instead of covering it.
void DrawImage(DC* dc, cairo_surface_t* image, const SRect& rect, bool erase = false);

// A named image file of the bundle, read on first use and drawn into rectangles.
class PNGImage {
public:
    explicit PNGImage(std::string name);
    virtual ~PNGImage();
    PNGImage(const PNGImage&) = delete;
    PNGImage& operator=(const PNGImage&) = delete;

    virtual void Draw(DC* dc, const SRect& rect);
    // With erase, the image clears the destination where it is opaque instead of covering it.
    virtual void Draw(DC* dc, const SRect& rect, bool erase);
    // Whether the image's file exists.
    virtual bool IsValid() const;
    // A 16 by 16 copy of the image; null without an image.
    virtual CairoSurfaceOwner CreateThumbnail();
    // The image, read on first use; null when its file is missing or unreadable. A missing
    // file is not looked for again; an unreadable one is tried again on the next call.
    virtual cairo_surface_t* Image();
    virtual SFile GetFile() const;

    const std::string& Name() const { return name_; }

private:
    std::string name_;
    CairoSurfaceOwner image_{nullptr, cairo_surface_destroy};
    bool missing_ = false;
};

}  // namespace weft
