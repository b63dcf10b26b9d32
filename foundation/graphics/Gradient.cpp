/*
 * Paints a two-colour shading inside a rectangle, along a line or outwards from a point. Draw()
 * builds a Cairo pattern, clips to the rectangle and paints, and does nothing without a Cairo
 * context. The two ForControl helpers supply a white-to-grey shading fitted to the rectangle they
 * are given.
 */
#include "foundation/graphics/Gradient.h"

#include <cairo.h>

#include <memory>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

namespace {

struct PatternFree {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

void AddStop(cairo_pattern_t* pattern, double offset, const PColor& colour) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.Red() / 65535.0, colour.Green() / 65535.0,
                                      colour.Blue() / 65535.0, colour.Alpha());
}

}  // namespace

Gradient::Gradient(const PColor& colour1, const PColor& colour2, const SRect& rect, const SPoint& start,
                   const SPoint& end)
    : colour1_(colour1), colour2_(colour2), rect_(rect), start_(start), end_(end) {}

Gradient::~Gradient() = default;

void Gradient::Radial(bool radial) {
    radial_ = radial;
}

bool Gradient::Radial() const {
    return radial_;
}

void Gradient::Draw(DC* dc) {
    cairo_t* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return;
    StDrawingState state(dc);
    std::unique_ptr<cairo_pattern_t, PatternFree> shading;
    if (radial_) {
        // The bright spot sits halfway between the centre and the top left. For a square from (0,
        // 0) to (100, 100) it is (25, 25) and the radius about 106, so the second colour is
        // reached exactly at the bottom right corner.
        SPoint centre = (rect_.Center() + rect_.TopLeft()) / 2;
        double radius = centre.DistanceTo(rect_.BotRight());
        shading.reset(cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius));
    } else {
        shading.reset(cairo_pattern_create_linear(start_.x, start_.y, end_.x, end_.y));
    }
    if (cairo_pattern_status(shading.get()) != CAIRO_STATUS_SUCCESS) return;
    AddStop(shading.get(), 0, colour1_);
    AddStop(shading.get(), 1, colour2_);
    // Past its ends the shading keeps the end colours.
    cairo_pattern_set_extend(shading.get(), CAIRO_EXTEND_PAD);
    // Painting covers everything inside the clip, so without this the shading would spread past
    // the rectangle.
    rect_.Clip(dc);
    cairo_set_source(cg, shading.get());
    // The pattern bypasses the DC's own fill colour, so the opacity has to be applied here.
    cairo_paint_with_alpha(cg, dc->GetOpacity());
}

void Gradient::ForControl(DC* dc, const SRect& rect) {
    Gradient(PColor::White(), PColor::Gray(4), rect, rect.MidTop(), rect.MidBottom()).Draw(dc);
}

void Gradient::RadialForControl(DC* dc, const SRect& rect) {
    // A radial shading takes its geometry from the rectangle; the two end points go unused.
    Gradient gradient(PColor::White(), PColor::Gray(4), rect, rect.MidTop(), rect.MidBottom());
    gradient.Radial(true);
    gradient.Draw(dc);
}

}  // namespace weft
