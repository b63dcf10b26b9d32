#include "views/map/drawing/Shape.h"

#include <cairo.h>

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

// The outline's soft edge, outside it, in the colour of the map behind. Cairo clips by
// geometry, so clipping to the outside of the outline and filling the inside would paint
// nothing: the edge is the outline's coverage taken out of itself instead, in a group no
// larger than the outline.
void Shape::PaintRim(DC* dc, cairo_t* cg, PColor const& background) {
    StDrawingState const rim(dc);
    SRect grown = rect;
    grown.Inflate(32, 32);
    double left = 0, top = 0, right = 0, bottom = 0;
    if (CreatePath(dc)) cairo_fill_extents(cg, &left, &top, &right, &bottom);
    SRect const edge = grown.Intersect(SRect(left - 1, top - 1, right + 1, bottom + 1));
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
