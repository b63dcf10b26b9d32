/*
 * Draws a shape into an 8-bit coverage mask, blurs the mask in memory and paints the colour
 * through it onto the target. The path maker runs twice, on the target to measure the shape and on
 * the mask to fill it, so it must build the same path both times. The DC must not be null, though
 * its Cairo context may be.
 */
#include "views/framework/CastShadow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/graphics/DC.h"

namespace weft {
namespace {

// Three passes of a box blur approach a Gaussian one. The sums are small whole numbers, so the
// means come from a table instead of a division per pixel, and the vertical pass slides a row of
// sums down the image rather than walking each column across every row.
void Blur(std::vector<unsigned char>& pixels, int width, int height, int stride, int radius) {
    if (radius < 1) return;
    int const span = 2 * radius + 1;
    // A window of full coverage sums to 255 * span, which must still be a valid index: radius 2
    // gives span 5 and 1276 entries, the last being 1275 / 5 = 255.
    std::vector<unsigned char> mean(static_cast<std::size_t>(255 * span + 1));
    for (std::size_t sum = 0; sum < mean.size(); ++sum)
        mean[sum] = static_cast<unsigned char>(sum / static_cast<std::size_t>(span));
    auto at = [stride](int x, int y) { return static_cast<std::size_t>(y * stride + x); };
    std::vector<unsigned char> line(static_cast<std::size_t>(width));
    std::vector<unsigned char> source(pixels.size());
    std::vector<int> sums(static_cast<std::size_t>(width));
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < height; ++y) {
            unsigned char* row = &pixels[at(0, y)];
            std::copy(row, row + width, line.begin());
            int sum = 0;
            // The window for x = 0. Pixels beyond the edge add nothing while the divisor stays the
            // full span, so coverage fades towards the borders.
            for (int x = 0; x <= radius && x < width; ++x) sum += line[static_cast<std::size_t>(x)];
            for (int x = 0; x < width; ++x) {
                row[x] = mean[static_cast<std::size_t>(sum)];
                // The sum slides instead of being added up afresh: with radius 2, going from x = 2
                // to x = 3 drops pixel 0 and takes in pixel 5.
                int const out = x - radius, in = x + radius + 1;
                if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
                if (in < width) sum += line[static_cast<std::size_t>(in)];
            }
        }
        // The vertical pass overwrites rows that it has yet to subtract, so it reads from a copy.
        source = pixels;
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = 0; y <= radius && y < height; ++y)
            for (int x = 0; x < width; ++x) sums[static_cast<std::size_t>(x)] += source[at(x, y)];
        for (int y = 0; y < height; ++y) {
            int const out = y - radius, in = y + radius + 1;
            for (int x = 0; x < width; ++x) {
                int& sum = sums[static_cast<std::size_t>(x)];
                pixels[at(x, y)] = mean[static_cast<std::size_t>(sum)];
                if (out >= 0) sum -= source[at(x, out)];
                if (in < height) sum += source[at(x, in)];
            }
        }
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
    // cairo_save does not cover the current path, so the measured one has to be cleared by hand.
    cairo_new_path(cg);
    cairo_restore(cg);
    // The blur needs room around the shape: blur 6 gives a pad of 7, so a shape 20 wide gets a
    // mask 34 wide. An empty shape yields the padding alone and is turned away below.
    int const pad = static_cast<int>(std::ceil(blur)) + 1;
    int const width = static_cast<int>(std::ceil(x2 - x1)) + 2 * pad;
    int const height = static_cast<int>(std::ceil(y2 - y1)) + 2 * pad;
    if (width <= 2 * pad || height <= 2 * pad) return;
    int const stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride * height));
    // The surface borrows the pixels without owning them, so the vector is declared first and
    // outlives it.
    CairoSurfaceOwner mask(
        cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_A8, width, height, stride),
        cairo_surface_destroy);
    {
        CairoContextOwner shape(cairo_create(mask.get()), cairo_destroy);
        cairo_translate(shape.get(), pad - x1, pad - y1);
        path(shape.get());
        cairo_fill(shape.get());
    }
    // Cairo must finish its own writes before the pixels are changed directly, and must be told of
    // the change afterwards.
    cairo_surface_flush(mask.get());
    Blur(pixels, width, height, stride, static_cast<int>(std::lround(blur / 2)));
    cairo_surface_mark_dirty(mask.get());
    cairo_save(cg);
    cairo_set_source_rgba(cg, colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0,
                          alpha);
    // Undoes the shift into the mask, then adds the offset. Cairo's y grows downward, so an upward
    // offset of 3 is subtracted and raises the shadow by 3.
    cairo_mask_surface(cg, mask.get(), x1 - pad + offset.x, y1 - pad - offset.y);
    cairo_restore(cg);
}

}  // namespace weft
