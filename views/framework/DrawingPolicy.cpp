/*
 * Holds the drawing steps and the choices of font, colour and title space that views share. Draw
 * is the entry for one record: it needs a DC to have been set, passes the record to DrawNode, and
 * lets go of the DC afterwards, so one must be set again before the next record. The smaller
 * drawing methods do nothing without a DC. Fonts come from the note's look together with the
 * policy's text size, and the measuring methods use the same fonts to judge whether a title fits.
 */
#include "views/framework/DrawingPolicy.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodePosition.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/Fills.h"
#include "views/map/drawing/KlxBadgeScribe.h"
#include "views/map/drawing/KlxIconScribe.h"
#include "views/map/drawing/Shape.h"
#include "views/map/links/KlxLinkWidgetScribe.h"

namespace weft {

namespace {
// What the views fall back on where no note names a font.
constexpr char kSystemFontName[] = "HelveticaNeue";
constexpr double kSystemFontSize = 11;
}  // namespace

DrawingPolicy::DrawingPolicy() : fills_(std::make_unique<Fills>()) {}

// The fills are owned, so the copy gets a clone of its own. Every constructor sets them, which is
// why they are cloned without a null check.
DrawingPolicy::DrawingPolicy(DrawingPolicy const& other)
    : textSize_(other.textSize_),
      active_(other.active_),
      dc_(other.dc_),
      roadmap_(other.roadmap_),
      fills_(other.fills_->Clone()) {}

// Defined here, where Fills is a complete type, as the owning pointer needs in order to delete it.
DrawingPolicy::~DrawingPolicy() = default;

void DrawingPolicy::DrawIcon(Node const* note, SRect const& rect, bool) const {
    if (GetDC() == nullptr || note == nullptr) return;
    KlxIconScribe().draw(GetDC(), note, rect);
}

void DrawingPolicy::DrawBadge(LayoutInfo const* record, SRect const& rect, bool dark) const {
    if (GetDC() == nullptr || record == nullptr) return;
    KlxBadgeScribe(record->GetString("Badge"), rect).draw(GetDC(), record, dark);
}

void DrawingPolicy::DrawLinkWidget(LayoutInfo const* record, SRect const& rect, bool active) const {
    // An empty rectangle means that this record shows no link widget.
    SRect const widget = LinkWidgetRect(record, rect);
    if (GetDC() == nullptr || widget.IsEmpty()) return;
    StDrawingState state(GetDC());
    PColor::Gray(active ? 8 : 4).Stroke(GetDC());
    KlxLinkWidgetScribe().sketch(GetDC(), widget);
}

void DrawingPolicy::DrawSwatch(LayoutInfo const* record, SRect const& rect) const {
    if (GetDC() == nullptr) return;
    std::unique_ptr<Shape> const shape = Shape::Create(std::string(), record->GetNode(), rect);
    // Must be set before Draw, which is what it affects. The record must not be null here, unlike
    // in the badge method above.
    shape->NoHistogram(true);
    shape->Draw(GetDC(), record, 1, GetFills());
}

// Returns the number of the handle under the point, or 0 for none, so 0 cannot serve as a handle
// number. Handles with an empty rectangle are passed over, and where two overlap the lower number
// wins.
int DrawingPolicy::ResizeHandleHitBy(LayoutInfo const* record, SPoint const& point) const {
    if (!record->IsSelected()) return 0;
    for (int handle = FirstResizeHandle(); handle <= LastResizeHandle(); ++handle)
        if (SRect const rect = ResizeHandleRect(record, handle); !rect.IsEmpty() && rect.PtInRect(point))
            return handle;
    return 0;
}

SFont DrawingPolicy::GetFont(LayoutInfo const* record) const {
    // With no valid record there is no note to ask for a font, so the system font at size 11
    // stands in.
    if (record == nullptr || !record->IsValid()) return SFont(kSystemFontName, kSystemFontSize);
    return DoGetFont(record->GetNode());
}

SFont DrawingPolicy::DoGetFont(Node const* note) const {
    // The size is not scaled here; ChooseFont is the variant that multiplies it by the record's
    // scale factor.
    return GetFont(note, TextSize(note));
}

SFont DrawingPolicy::GetFont(Node const* note, double size) const {
    NodeLook const look(note);
    SFont font(look.NameFont(), static_cast<float>(size));
    font.SetStyle(TitleFace(note));
    return font;
}

void DrawingPolicy::Draw(LayoutInfo* record, SRect const&, LayoutMap& layout, bool, bool active) {
    DC* dc = GetDC();
    if (dc == nullptr) return;
    StDrawingState saved(dc);
    if (!record->Visible()) return;
    // Stored before DrawNode, so that anything drawn for the node can already read it.
    active_ = active;
    DrawNode(record, record->DrawingRect(), layout, record->Expanded());
    SetDC(nullptr);
}

int DrawingPolicy::Justification(LayoutInfo const* record) const {
    return record->GetNameAlignment();
}

double DrawingPolicy::ScaledBorder(Node const* note, double scale) const {
    double const border = NodeFacade(note).GetDouble("Border");
    // A border is given in 32nds of the scale: a border of 2 is 2 wide at scale 32 and 4 wide at
    // scale 64.
    return border == 0 ? 0 : border * scale / 32;
}

double DrawingPolicy::ScaledBorder(LayoutInfo const* record) const {
    return record != nullptr ? record->ScaledBorder() : 0;
}

PColor DrawingPolicy::GetBackgroundColor(LayoutInfo const* record) const {
    return record->GetColor("MapBackgroundColor");
}

SRect DrawingPolicy::TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const {
    double const border = ScaledBorder(record->GetNode(), record->Scale());
    SRect title = TitleRect(record, rect);
    // The title keeps clear of the border on all sides and of 4 more at the sides: a scaled border
    // of 2 insets it by 6 across and 2 down.
    title.Inset(4 + border, border);
    return title;
}

// Starts from the note's own width and widens it until the name fits the title's height. The
// stored width is returned unchanged when the text size is 0 or the policy cannot compute sizes.
double DrawingPolicy::GetWidthFor(LayoutInfo const* record, SRect const& rect) const {
    double width = NodePosition(record->GetNode()).GetWidth();
    if (TextSize() == 0) return width;
    SRect title = TitleDrawingRect(record, rect);
    title.Inset(8, 0);
    if (!CanComputeSize()) return width;
    SFont const font = ChooseFont(record);
    double const height = title.Height();
    std::string const name = NodeName(record->GetNode()).DisplayName();
    // A note already wider than 15 is left alone. If the name never fits, the loop ends at the
    // first width past 15, so widening gives 15.5 at most.
    while (width <= 15) {
        double const needed = font.NeededHeight(name, title) + 8;
        if (needed > 0 && needed <= height) break;
        // Both lines add the same half unit, here in drawing units and below in note units: at
        // scale 32 the title grows by 16 while the width goes from 3 to 3.5.
        title.SetWidth(title.Width() + record->Scale() / 2);
        width += 0.5;
    }
    return width;
}

SFont DrawingPolicy::ChooseFont(LayoutInfo const* record) const {
    Node const* note = record->GetNode();
    // Scaled with the view, so that text measured or drawn with this font keeps its proportion to
    // the note.
    SFont font(NodeLook(note).NameFont(), static_cast<float>(TextSize(note) * record->ScaleFactor()));
    font.SetStyle(TitleFace(note));
    return font;
}

double DrawingPolicy::TextSize(Node const* note) const {
    // The policy's own size is only the starting point; the note's look turns it into the size for
    // this note.
    return NodeLook(note).MapTextSize(TextSize());
}

int DrawingPolicy::TitleFace(Node const* note) const {
    NodeFacade const facade(note);
    // The styles are bits and can combine: an alias whose name is bold comes out bold and italic.
    return (facade.GetBoolean("NameBold") ? SFont::kBold : 0) | (facade.IsAlias() ? SFont::kItalic : 0);
}

std::unique_ptr<PStyle> DrawingPolicy::CreatePStyleFor(LayoutInfo const* record, double size,
                                                       int value) const {
    NodeLook const look(record->GetNode());
    // The value goes in as the last argument, with black and 0 before it; the overload below lets
    // the caller choose these.
    return look.CreateOutlineStyle(look.NameFont(), size, PColor::Black(), 0, value);
}

std::unique_ptr<PStyle> DrawingPolicy::CreatePStyleFor(LayoutInfo const* record, std::string const& font,
                                                       double size, PColor const& colour, int first,
                                                       int second) const {
    return NodeLook(record->GetNode()).CreateOutlineStyle(font, size, colour, first, second);
}

PColor DrawingPolicy::GetBorderColor(Node const* note) const {
    return NodeLook(note).GetBorderColor();
}

PColor DrawingPolicy::ChooseTextColor(Node const* note, PColor const& background) const {
    return ChooseTextColor(note, background, PColor(65535, 65535, 65535), PColor::Black());
}

PColor DrawingPolicy::ChooseTextColor(Node const* note, PColor const& background, PColor const&,
                                      PColor const&) const {
    NodeLook const look(note);
    if (!look.Valid()) return PColor::Black();
    // A percentage times the note's own opacity: 50 and 0.8 give 0.4. It applies to a named colour
    // only, as the contrasting one below is set fully opaque.
    double const titleOpacity = look.GetDouble("TitleOpacity") / 100 * look.Opacity();
    std::string const name = look.GetString("NameColor");
    if (name.empty() || name == "automatic") {
        PColor under = background;
        // Nothing of a transparent note covers the map, so the contrast is taken against the
        // father's map background instead of the one passed in. An empty colour name does not get
        // this treatment.
        if (name == "automatic" && look.GetString("Color") == "transparent")
            under = NodeLook(look.Father()).MapBackgroundColor();
        PColor contrast = under.ChooseContrastingBlackOrWhite();
        contrast.SetAlpha(1);
        return contrast;
    }
    PColor colour = look.TranslateColor(name);
    colour.SetAlpha(titleOpacity);
    return colour;
}

}  // namespace weft
