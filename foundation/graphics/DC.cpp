/*
 * Draws through Cairo while keeping beside it the state Cairo lacks: separate stroke and fill
 * colours, an overall opacity and a recorded shadow. The colour setters only store; the source is
 * set when a path is filled or stroked, so the latest colour and opacity apply. Save() and
 * Restore() move Cairo's state and this extra state together and must be paired. Without a Cairo
 * context the drawing calls do nothing.
 */
#include "foundation/graphics/DC.h"

#include <algorithm>
#include <array>

#include "platform/Log.h"

namespace weft {
namespace {

// Cairo's operators in the order of the Core Graphics blend mode numbers. Cairo has no
// "plus darker" (26); normal drawing stands in for it.
constexpr std::array<cairo_operator_t, 28> kBlendModes = {
    CAIRO_OPERATOR_OVER,        CAIRO_OPERATOR_MULTIPLY,
    CAIRO_OPERATOR_SCREEN,      CAIRO_OPERATOR_OVERLAY,
    CAIRO_OPERATOR_DARKEN,      CAIRO_OPERATOR_LIGHTEN,
    CAIRO_OPERATOR_COLOR_DODGE, CAIRO_OPERATOR_COLOR_BURN,
    CAIRO_OPERATOR_SOFT_LIGHT,  CAIRO_OPERATOR_HARD_LIGHT,
    CAIRO_OPERATOR_DIFFERENCE,  CAIRO_OPERATOR_EXCLUSION,
    CAIRO_OPERATOR_HSL_HUE,     CAIRO_OPERATOR_HSL_SATURATION,
    CAIRO_OPERATOR_HSL_COLOR,   CAIRO_OPERATOR_HSL_LUMINOSITY,
    CAIRO_OPERATOR_CLEAR,       CAIRO_OPERATOR_SOURCE,
    CAIRO_OPERATOR_IN,          CAIRO_OPERATOR_OUT,
    CAIRO_OPERATOR_ATOP,        CAIRO_OPERATOR_DEST_OVER,
    CAIRO_OPERATOR_DEST_IN,     CAIRO_OPERATOR_DEST_OUT,
    CAIRO_OPERATOR_DEST_ATOP,   CAIRO_OPERATOR_XOR,
    CAIRO_OPERATOR_OVER,        CAIRO_OPERATOR_ADD,
};

}  // namespace

std::atomic<int> DC::sSave{0};

DC::~DC() = default;

// The reference taken here is dropped by the owner's deleter, so the caller still has to release
// its own. The line width is set on the shared context, so other users of it see the change.
QuartzDC::QuartzDC(cairo_t* cg) : cg_(cg ? cairo_reference(cg) : nullptr, cairo_destroy) {
    if (cg_) cairo_set_line_width(cg_.get(), 1.0);
}

QuartzDC::QuartzDC(cairo_surface_t* surface) {
    if (!surface) return;
    cg_.reset(cairo_create(surface));
    cairo_set_line_width(cg_.get(), 1.0);
    cairo_set_operator(cg_.get(), CAIRO_OPERATOR_OVER);
    // Other kinds of surface keep a YOffset() of 0 until SetYOffset() is called.
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        yOffset_ = cairo_image_surface_get_height(surface);
    }
}

QuartzDC::~QuartzDC() = default;

// The remembered font, the GetStroke() colour and YOffset() are not part of the saved state, so
// changes to them outlast Restore().
void QuartzDC::Save() {
    if (!cg_) return;
    cairo_save(cg_.get());
    saved_.push_back(state_);
    ++sSave;
}

void QuartzDC::Restore() {
    if (!cg_) return;
    if (sSave-- <= 0) platform::Log(platform::LogLevel::Warning, "DC: Restore without matching Save");
    // An unmatched restore would leave the Cairo context unusable, so only matched ones reach it.
    if (saved_.empty()) return;
    cairo_restore(cg_.get());
    state_ = saved_.back();
    saved_.pop_back();
}

void QuartzDC::Flush() {
    if (cg_) cairo_surface_flush(cairo_get_target(cg_.get()));
}

void QuartzDC::PenSize(double width) {
    if (cg_) cairo_set_line_width(cg_.get(), std::max(width, 0.0));
}

void QuartzDC::Shadow(double dx, double dy, double blur, PColor const& colour, double alpha) {
    if (!cg_) return;
    PColor shade = colour;
    // The alpha argument replaces the colour's own: 0.9 is stored as about 0.3.
    shade.SetAlpha(alpha * 0.333);
    state_.shadow = DCShadow{SPoint(dx, dy), blur, shade};
}

void QuartzDC::NoShadow() {
    if (cg_) state_.shadow.reset();
}

std::optional<DCShadow> QuartzDC::GetShadow() const {
    return state_.shadow;
}

void QuartzDC::SetFont(std::string const& name, double size) {
    fontName_ = name;
    fontSize_ = size;
}

void QuartzDC::UseFont(std::string const& name, double size) {
    if (!cg_) return;
    cairo_select_font_face(cg_.get(), name.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cg_.get(), size);
}

void QuartzDC::Opacity(double alpha) {
    // Replaces the previous opacity rather than multiplying with it; values outside 0 to 1 are
    // pulled to the nearer end.
    if (cg_) state_.opacity = std::clamp(alpha, 0.0, 1.0);
}

double QuartzDC::GetOpacity() const {
    return state_.opacity;
}

void QuartzDC::Antialias(bool on) {
    if (cg_) cairo_set_antialias(cg_.get(), on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void QuartzDC::Dash(double length) {
    if (!cg_) return;
    // Cairo refuses negative dashes for good, so they draw solid lines like 0.
    if (length > 0) {
        double const pattern[] = {length, length};
        cairo_set_dash(cg_.get(), pattern, 2, 0);
    } else {
        cairo_set_dash(cg_.get(), nullptr, 0, 0);
    }
}

void QuartzDC::BlendMode(int mode) {
    if (!cg_) return;
    // Mode 1 selects multiply, while -1 or 28 lies outside the table and draws normally.
    bool known = mode >= 0 && mode < static_cast<int>(kBlendModes.size());
    cairo_set_operator(cg_.get(), known ? kBlendModes[static_cast<size_t>(mode)] : CAIRO_OPERATOR_OVER);
}

void QuartzDC::ForTextBox() {
    if (!cg_) return;
    // Cairo applies the later scale to coordinates first, so y becomes the offset minus y: with an
    // offset of 200, 30 lands at 170. Swapping the two calls would give -230.
    cairo_translate(cg_.get(), 0, yOffset_);
    cairo_scale(cg_.get(), 1, -1);
}

void QuartzDC::Translate(SPoint const& d) {
    if (cg_) cairo_translate(cg_.get(), d.x, d.y);
}

CairoSurfaceOwner QuartzDC::CreateImage() const {
    CairoSurfaceOwner image(nullptr, cairo_surface_destroy);
    if (!cg_) return image;
    cairo_surface_t* target = cairo_get_target(cg_.get());
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return image;
    cairo_surface_flush(target);
    image.reset(cairo_image_surface_create(cairo_image_surface_get_format(target),
                                           cairo_image_surface_get_width(target),
                                           cairo_image_surface_get_height(target)));
    CairoContextOwner copier(cairo_create(image.get()), cairo_destroy);
    cairo_set_source_surface(copier.get(), target, 0, 0);
    // Copies alpha as it stands instead of blending. The new context carries no transform or clip
    // over from cg_, so the whole surface is copied.
    cairo_set_operator(copier.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(copier.get());
    return image;
}

void QuartzDC::SetStrokeColor(PColor const& colour, double alpha) {
    if (!cg_) return;
    state_.strokeColour = colour;
    state_.strokeColour.SetAlpha(alpha);
}

void QuartzDC::SetFillColor(PColor const& colour, double alpha) {
    if (!cg_) return;
    state_.fillColour = colour;
    state_.fillColour.SetAlpha(alpha);
}

// Has no null check of its own, so callers test cg_ first. Opacity scales alpha only: a colour
// with alpha 0.5 under opacity 0.5 paints at 0.25.
void QuartzDC::UseColour(PColor const& colour) {
    cairo_set_source_rgba(cg_.get(), colour.Red() / 65535.0, colour.Green() / 65535.0,
                          colour.Blue() / 65535.0, colour.Alpha() * state_.opacity);
}

void QuartzDC::FillPath() {
    if (!cg_) return;
    UseColour(state_.fillColour);
    cairo_fill(cg_.get());
}

void QuartzDC::StrokePath() {
    if (!cg_) return;
    UseColour(state_.strokeColour);
    cairo_stroke(cg_.get());
}

void QuartzDC::ClipPath() {
    // A new clip can only shrink the one in force; within this class, Restore() is what widens it
    // again.
    if (cg_) cairo_clip(cg_.get());
}

}  // namespace weft
