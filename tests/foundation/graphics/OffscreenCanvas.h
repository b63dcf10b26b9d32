/*
 * Gives tests a canvas in memory: they draw through dc() or cg() and read the result back with
 * At(). Both routes reach the same cairo_t, so state set through one affects drawing through the
 * other.
 */
#pragma once

#include <cairo.h>

#include <cstdint>
#include <ostream>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Offscreen.h"

namespace weft::test {

// An offscreen buffer, transparent at first, with a drawing context over it.
class OffscreenCanvas {
public:
    struct Pixel {
        int red, green, blue, alpha;  // 0..255, premultiplied
        bool operator==(Pixel const&) const = default;
    };

    OffscreenCanvas(int width, int height)
        : offscreen_(SRect(0, 0, width, height)), dc_(offscreen_.GetCG()) {}

    DC* dc() { return &dc_; }
    cairo_t* cg() const { return dc_.GetCG(); }

    // Flushes first so that pending cairo drawing is in memory, then steps by stride because rows
    // may be padded. Each pixel is one 32-bit value with alpha on top: 0xffff0000 reads as red
    // 255, alpha 255. Coordinates are not checked and must lie inside the canvas.
    Pixel At(int x, int y) const {
        cairo_surface_t* surface = cairo_get_target(offscreen_.GetCG());
        cairo_surface_flush(surface);
        unsigned char const* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        uint32_t value = reinterpret_cast<uint32_t const*>(row)[x];
        return {int(value >> 16 & 0xff), int(value >> 8 & 0xff), int(value & 0xff), int(value >> 24)};
    }

    bool Painted(int x, int y) const { return At(x, y).alpha != 0; }

private:
    // Must stay declared before dc_, whose initialiser asks it for the cairo_t.
    Offscreen offscreen_;
    QuartzDC dc_;
};

inline std::ostream& operator<<(std::ostream& out, OffscreenCanvas::Pixel const& p) {
    return out << "(" << p.red << ", " << p.green << ", " << p.blue << ", " << p.alpha << ")";
}

inline constexpr OffscreenCanvas::Pixel kClear{0, 0, 0, 0};
inline constexpr OffscreenCanvas::Pixel kRed{255, 0, 0, 255};
inline constexpr OffscreenCanvas::Pixel kBlue{0, 0, 255, 255};
inline constexpr OffscreenCanvas::Pixel kGreen{0, 255, 0, 255};

}  // namespace weft::test
