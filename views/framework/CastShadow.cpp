#include "views/framework/CastShadow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/graphics/DC.h"

namespace weft {
namespace {

// Three passes of a box blur approach a Gaussian one.
void Blur(std::vector<unsigned char>& pixels, int width, int height, int stride, int radius) {
    if (radius < 1) return;
    std::vector<unsigned char> line(static_cast<std::size_t>(std::max(width, height)));
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < length; ++j) line[static_cast<std::size_t>(j)] = *at(i, j);
            int sum = 0;
            for (int j = -radius; j <= radius; ++j)
                sum += j >= 0 && j < length ? line[static_cast<std::size_t>(j)] : 0;
            for (int j = 0; j < length; ++j) {
                *at(i, j) = static_cast<unsigned char>(sum / (2 * radius + 1));
                int const out = j - radius, in = j + radius + 1;
                if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
                if (in < length) sum += line[static_cast<std::size_t>(in)];
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(height, width, [&](int y, int x) { return &pixels[static_cast<std::size_t>(y * stride + x)]; });
        pass(width, height, [&](int x, int y) { return &pixels[static_cast<std::size_t>(y * stride + x)]; });
    }
}

}  // namespace

void CastShadow(DC* dc, PathMaker const& path, SPoint offset, double blur, PColor const& colour,
                double alpha) {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_save(cg);
    path(cg);
    double x1, y1, x2, y2;
    cairo_fill_extents(cg, &x1, &y1, &x2, &y2);
    cairo_new_path(cg);
    cairo_restore(cg);
    int const pad = static_cast<int>(std::ceil(blur)) + 1;
    int const width = static_cast<int>(std::ceil(x2 - x1)) + 2 * pad;
    int const height = static_cast<int>(std::ceil(y2 - y1)) + 2 * pad;
    if (width <= 2 * pad || height <= 2 * pad) return;
    int const stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride * height));
    CairoSurfaceOwner mask(
        cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_A8, width, height, stride),
        cairo_surface_destroy);
    {
        CairoContextOwner shape(cairo_create(mask.get()), cairo_destroy);
        cairo_translate(shape.get(), pad - x1, pad - y1);
        path(shape.get());
        cairo_fill(shape.get());
    }
    cairo_surface_flush(mask.get());
    Blur(pixels, width, height, stride, static_cast<int>(std::lround(blur / 2)));
    cairo_surface_mark_dirty(mask.get());
    cairo_save(cg);
    cairo_set_source_rgba(cg, colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0,
                          alpha);
    cairo_mask_surface(cg, mask.get(), x1 - pad + offset.x, y1 - pad - offset.y);
    cairo_restore(cg);
}

}  // namespace weft
