#pragma once

#include <memory>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SRect.h"

namespace weft {

// A pixel buffer of the rectangle's whole size (premultiplied ARGB, 4 bytes a pixel) and a
// Cairo context that draws into it.
class Offscreen {
public:
    explicit Offscreen(SRect const& rect);
    virtual ~Offscreen() = default;
    Offscreen(Offscreen const&) = delete;
    Offscreen& operator=(Offscreen const&) = delete;

    // Null when the buffer or context could not be made.
    cairo_t* GetCG() const { return cg_.get(); }
    SRect const& Rect() const { return rect_; }

private:
    std::unique_ptr<unsigned char[]> buffer_;
    SRect rect_;
    CairoSurfaceOwner surface_{nullptr, cairo_surface_destroy};
    CairoContextOwner cg_{nullptr, cairo_destroy};
};

}  // namespace weft
