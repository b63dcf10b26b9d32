#pragma once

#include <string>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SRect.h"

namespace weft {

// One named picture fill: the JPEG of the fill folder decoded once, and the part of it last
// cut for a rectangle's size. A missing or unreadable file, or a name that would reach outside
// the fill folder, gives a fill that draws nothing.
class Fill {
public:
    explicit Fill(std::string const& name);
    virtual ~Fill() = default;
    Fill(Fill const&) = delete;
    Fill& operator=(Fill const&) = delete;

    // The picture's top-left part of the rectangle's size, or for rectangles under 512 × 350 a
    // part twice that size drawn at half scale; never stretched to fit.
    virtual void Draw(DC* dc, SRect const& rect);
    virtual std::string Name() const { return name_; }

    // The part of the picture the cut image holds, in the picture's pixels.
    SRect CropRect() const { return cropRect_; }
    bool HasImage() const { return image_ != nullptr; }

private:
    void Cut(SRect const& crop);

    std::string name_;
    CairoSurfaceOwner image_{nullptr, cairo_surface_destroy};
    CairoSurfaceOwner scaledImage_{nullptr, cairo_surface_destroy};
    SRect cropRect_{-1, -1, -1, -1};
};

}  // namespace weft
