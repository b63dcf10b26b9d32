#include "views/map/drawing/Shape.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/Fills.h"
#include "views/map/drawing/KlxPlot.h"
#include "views/map/drawing/SShape.h"

namespace weft {

void ShapePathFree::operator()(cairo_path_t* path) const {
    cairo_path_destroy(path);
}

std::unique_ptr<Shape> Shape::Create(std::string const& shapeName, Node const* note, SRect const& rect) {
    NodeLook const look(note);
    bool const direction = look.GetBoolean("Direction");
    auto const leafy = [&](auto made) {
        return made(look.GetDouble("Base"), look.GetDouble("Tip"), look.GetDouble("Bend"), direction);
    };
    std::string const& n = shapeName;
    if (n == "oval") return std::make_unique<OvalShape>(rect);
    if (n == "diamond") return std::make_unique<DiamondShape>(rect);
    if (n == "tag" || n == "left tag") {
        if (direction) return std::make_unique<TagLeftShape>(rect);
        return std::make_unique<TagRightShape>(rect);
    }
    if (n == "right tag") {
        if (direction) return std::make_unique<TagRightShape>(rect);
        return std::make_unique<TagLeftShape>(rect);
    }
    if (n == "down tag") return std::make_unique<TagDownShape>(rect);
    if (n == "up tag") return std::make_unique<TagUpShape>(rect);
    if (n == "vertical tag") {
        if (direction) return std::make_unique<TagDownShape>(rect);
        return std::make_unique<TagUpShape>(rect);
    }
    if (n == "bubble") return std::make_unique<BubbleShape>(rect, direction);
    if (n == "hex") return std::make_unique<BiTagShape>(rect);
    if (n == "lozenge") return std::make_unique<LozengeShape>(rect);
    if (n == "cloud") return std::make_unique<CloudShape>(rect);
    if (n == "leaf")
        return leafy([&](double b, double t, double e, bool m) {
            return std::make_unique<LeafShape>(rect, b, t, e, m);
        });
    if (n == "lotus")
        return leafy([&](double b, double t, double e, bool m) {
            return std::make_unique<LotusShape>(rect, b, t, e, m);
        });
    if (n == "banner")
        return leafy([&](double b, double t, double e, bool m) {
            return std::make_unique<BannerShape>(rect, b, t, e, m);
        });
    if (n == "arrow")
        return std::make_unique<ArrowShape>(rect, look.GetDouble("Base"), look.GetDouble("Tip"), direction);
    if (n == "container") return std::make_unique<ContainerShape>(rect);
    if (n == "agent") return std::make_unique<AgentShape>(rect);
    return std::make_unique<RectShape>(rect);
}

std::unique_ptr<Shape> Shape::Create(LayoutInfo const* info) {
    return Create(info->GetShape(), info->GetNode(), info->DrawingRect());
}

namespace {

// Pixman's product of two 8-bit fractions, rounded as it rounds them.
unsigned Times(unsigned a, unsigned b) {
    unsigned const t = a * b + 0x80;
    return ((t >> 8) + t) >> 8;
}

// The same product as Cairo's span filler rounds it when it blends a colour in.
unsigned Blended(unsigned a, unsigned b) {
    unsigned const t = a * b + 0x7f;
    return ((t >> 8) + t) >> 8;
}

// The rim's pixel for each coverage c: the colour blended in by c and cut by its alpha × c, as
// Cairo's span filler and pixman round the group's fill and cut. The colour is taken as Cairo
// hands it to pixman, premultiplied 8-bit channels read back from a pixel painted with it. The
// map's background is one colour, so the last one is kept.
std::array<std::uint32_t, 256> const& RimPixels(double red, double green, double blue, double alpha) {
    thread_local std::array<double, 4> painted{-1, -1, -1, -1};
    thread_local std::array<std::uint32_t, 256> pixels{};
    std::array<double, 4> const wanted{red, green, blue, alpha};
    if (wanted == painted) return pixels;
    CairoSurfaceOwner const one(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
    CairoContextOwner const cg(cairo_create(one.get()), cairo_destroy);
    cairo_set_operator(cg.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cg.get(), red, green, blue, alpha);
    cairo_paint(cg.get());
    cairo_surface_flush(one.get());
    std::uint32_t colour = 0;
    std::memcpy(&colour, cairo_image_surface_get_data(one.get()), sizeof colour);
    for (unsigned c = 0; c < 256; ++c) {
        unsigned const cut = 255 - Times(colour >> 24, c);
        std::uint32_t pixel = 0;
        for (int shift = 0; shift < 32; shift += 8)
            pixel |= static_cast<std::uint32_t>(Times(Blended(colour >> shift & 0xff, c), cut)) << shift;
        pixels[c] = pixel;
    }
    painted = wanted;
    return pixels;
}

// Where the rim may be worked out pixel by pixel, in pixels of the target's device units: an
// image's own pixels, or a recording's units at the scale its renderer replays it, one to one
// into an image of the item. None on any other target.
struct PixelArea {
    int left, top, right, bottom;
    double scale;
};

std::optional<PixelArea> PixelsOf(cairo_surface_t* target, double replayScale) {
    switch (cairo_surface_get_type(target)) {
        case CAIRO_SURFACE_TYPE_IMAGE:
            // A part of an image says it is an image but has no pixels of its own to tell.
            if (cairo_image_surface_get_data(target) == nullptr) return std::nullopt;
            return PixelArea{0, 0, cairo_image_surface_get_width(target),
                             cairo_image_surface_get_height(target), 1};
        case CAIRO_SURFACE_TYPE_RECORDING: {
            cairo_rectangle_t bounds{};
            if (!cairo_recording_surface_get_extents(target, &bounds))
                return PixelArea{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2, replayScale};
            return PixelArea{static_cast<int>(std::floor(bounds.x * replayScale)),
                             static_cast<int>(std::floor(bounds.y * replayScale)),
                             static_cast<int>(std::ceil((bounds.x + bounds.width) * replayScale)),
                             static_cast<int>(std::ceil((bounds.y + bounds.height) * replayScale)),
                             replayScale};
        }
        default:
            return std::nullopt;
    }
}

// The rim painted as an image on the target's pixels, to the bit what the group would paint:
// the current path's coverage is rasterised once and each pixel of the rim looked up by its
// coverage. Pixman composites a solid cut with DEST_OUT by its slowest path, a row at a time,
// and a group in a recording is a nested recording, rasterised apart at every replay.
void PaintRimOnPixels(cairo_t* cg, PixelArea const& area, double red, double green, double blue,
                      double alpha) {
    cairo_surface_t* target = cairo_get_group_target(cg);
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    offsetX *= area.scale;
    offsetY *= area.scale;
    scaleX *= area.scale;
    scaleY *= area.scale;
    cairo_identity_matrix(cg);
    ShapePath const outline(cairo_copy_path(cg));
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_path_extents(cg, &left, &top, &right, &bottom);
    int const x0 = std::max(area.left, static_cast<int>(std::floor(left * scaleX + offsetX)));
    int const y0 = std::max(area.top, static_cast<int>(std::floor(top * scaleY + offsetY)));
    int const x1 = std::min(area.right, static_cast<int>(std::ceil(right * scaleX + offsetX)));
    int const y1 = std::min(area.bottom, static_cast<int>(std::ceil(bottom * scaleY + offsetY)));
    if (x1 <= x0 || y1 <= y0) return;
    int const width = x1 - x0, height = y1 - y0;
    // On the target's pixels: the same scale, and the box's corner at the origin.
    auto const onTarget = [&](CairoSurfaceOwner const& surface) {
        cairo_surface_set_device_scale(surface.get(), scaleX, scaleY);
        cairo_surface_set_device_offset(surface.get(), offsetX - x0, offsetY - y0);
    };
    // Drawing happens on one thread; the pixels are kept between notes to spare allocations.
    int const coverageStride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    thread_local std::vector<unsigned char> coverage;
    coverage.assign(static_cast<std::size_t>(coverageStride) * height, 0);
    {
        CairoSurfaceOwner const mask(cairo_image_surface_create_for_data(coverage.data(), CAIRO_FORMAT_A8,
                                                                         width, height, coverageStride),
                                     cairo_surface_destroy);
        onTarget(mask);
        CairoContextOwner const fill(cairo_create(mask.get()), cairo_destroy);
        cairo_set_antialias(fill.get(), cairo_get_antialias(cg));
        cairo_set_fill_rule(fill.get(), cairo_get_fill_rule(cg));
        cairo_set_tolerance(fill.get(), cairo_get_tolerance(cg));
        cairo_append_path(fill.get(), outline.get());
        cairo_fill(fill.get());
        cairo_surface_flush(mask.get());
    }
    std::array<std::uint32_t, 256> const& pixels = RimPixels(red, green, blue, alpha);
    thread_local std::vector<std::uint32_t> rim;
    rim.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rim[static_cast<std::size_t>(y) * width + x] =
                pixels[coverage[static_cast<std::size_t>(y) * coverageStride + x]];
    CairoSurfaceOwner const painted(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(rim.data()), CAIRO_FORMAT_ARGB32,
                                            width, height, width * 4),
        cairo_surface_destroy);
    onTarget(painted);
    cairo_set_source_surface(cg, painted.get(), 0, 0);
    cairo_paint(cg);
}

}  // namespace

// The outline's soft edge, outside it, in the colour of the map behind. Cairo clips by
// geometry, so clipping to the outside of the outline and filling the inside would paint
// nothing: the edge is the outline's coverage taken out of itself instead. On an image or a
// recording it is worked out on pixels; elsewhere (a printed or exported page) in a group no
// larger than the outline.
void Shape::PaintRim(DC* dc, cairo_t* cg, PColor const& background) {
    StDrawingState const rim(dc);
    if (!CreatePath(dc)) return;
    // The outline's own bounds: the fill's would tessellate the outline once more for a box no
    // larger, and a group or a rim clipped to a larger box paints the same.
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_path_extents(cg, &left, &top, &right, &bottom);
    SRect const extents(left - 1, top - 1, right + 1, bottom + 1);
    SRect grown = rect;
    grown.Inflate(32, 32);
    std::optional<PixelArea> const pixels = PixelsOf(cairo_get_group_target(cg), dc->ReplayScale());
    if (grown.Contains(extents) && pixels) {
        PaintRimOnPixels(cg, *pixels, background.Red() / 65535.0, background.Green() / 65535.0,
                         background.Blue() / 65535.0, background.Alpha() * dc->GetOpacity());
        return;
    }
    SRect const edge = grown.Intersect(extents);
    if (edge.IsEmpty()) return;
    cairo_new_path(cg);
    cairo_rectangle(cg, edge.Left(), edge.Top(), edge.Width(), edge.Height());
    cairo_clip(cg);
    cairo_push_group(cg);
    background.Fill(dc);
    Fill(dc);
    cairo_set_operator(cg, CAIRO_OPERATOR_DEST_OUT);
    Fill(dc);
    cairo_pop_group_to_source(cg);
    cairo_set_operator(cg, CAIRO_OPERATOR_OVER);
    cairo_paint(cg);
}

std::unique_ptr<SShape> Shape::Geometry() const {
    return nullptr;
}

ShapePath Shape::CreatePath(DC* dc) {
    cairo_t* cg = dc->GetCG();
    std::unique_ptr<SShape> const geometry = Geometry();
    if (cg == nullptr || !geometry) return nullptr;
    cairo_new_path(cg);
    geometry->Path(dc);
    return ShapePath(cairo_copy_path(cg));
}

void Shape::Clip(DC* dc) {
    if (auto geometry = Geometry()) geometry->Clip(dc);
}

void Shape::Frame(DC* dc) {
    if (auto geometry = Geometry()) geometry->Frame(dc);
}

void Shape::Fill(DC* dc) {
    if (auto geometry = Geometry()) geometry->Fill(dc);
}

void Shape::Draw(DC* dc, LayoutInfo const* info, double opacity, Fills* fills) {
    StDrawingState const saved(dc);
    PColor border = GetBorderColor(info->GetNode());
    PColor const colour = info->GetColor("Color");
    bool const transparent = info->GetString("Color") == "transparent";
    PColor const background = NodeLook(info->Father()).GetColor("MapBackgroundColor");
    border.SetAlpha(opacity);
    border.Stroke(dc);
    if (transparent) return;
    if (cairo_t* cg = dc->GetCG()) PaintRim(dc, cg, background);
    colour.Fill(dc, opacity);
    dc->Opacity(opacity);
    Clip(dc);
    FillWithGradient(dc, info);
    DrawFill(dc, info, fills, opacity);
}

void Shape::FillWithGradient(DC* dc, LayoutInfo const* info) const {
    Node const* note = info->GetNode();
    if (note == nullptr) return;
    std::string const pattern = info->GetString("Pattern");
    PColor const colour = info->GetColor("Color");
    PColor const colour2 = info->GetColor("Color2");
    if (IsBarPattern(pattern)) {
        KlxPlot plot(pattern);
        BarRect(dc, note, plot, colour, colour2);
    } else if (!rect.GradientFill(dc, pattern, colour, colour2)) {
        rect.Fill(dc, colour);
    }
}

void Shape::DrawFill(DC* dc, LayoutInfo const* info, Fills* fills, double opacity) const {
    if (info == nullptr || fills == nullptr || rect.Height() < 4 || rect.Width() < 4) return;
    double const fillOpacity = info->GetDouble("FillOpacity");
    std::string const name = info->GetString("Fill");
    if (name.empty()) return;
    dc->Save();
    dc->Opacity(fillOpacity * opacity);
    fills->Draw(dc, name, rect);
    dc->Restore();
}

PColor Shape::GetBorderColor(Node const* note) const {
    NodeFacade const facade(note);
    return facade.GetString("BorderColor") == "automatic" ? facade.GetColor("Color")
                                                          : facade.GetColor("BorderColor");
}

int Shape::ScaledBorder(LayoutInfo const* info) const {
    std::string const bevel = info->GetString("BorderBevel");
    if (bevel.empty() || bevel == "none") return 0;
    long const border = info->GetLong("Border");
    if (border == 0) return 0;
    if (info->Inside()) return 1;
    float const product = static_cast<float>(border) * info->Scale();
    return static_cast<int>(product * 0.03125);
}

bool Shape::IsBarPattern(std::string const& pattern) const {
    return KlxPlot(pattern).IsBar();
}

void Shape::BarRect(DC* dc, Node const* note, KlxPlot& plot, PColor const&, PColor const&) const {
    plot.DrawBar(dc, note, rect);
}

}  // namespace weft
