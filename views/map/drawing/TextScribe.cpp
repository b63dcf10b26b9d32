/*
 * Works out whether a note has room for body text, where it goes and at what size, then draws
 * either the text or the child table. Draw runs these steps in order: the test, the box below the
 * title, the clip and colour, then Format. The box is built from title and subtitle heights kept
 * on the record, so the title has to be measured before the box is taken. DrawingText is also what
 * TitleScribe asks when it decides whether to centre the title.
 */
#include "views/map/drawing/TextScribe.h"

#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/PangoHandles.h"
#include "foundation/graphics/StDrawingState.h"
#include "foundation/richtext/AttributedString.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeText.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/ChildTable.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/TextLayouts.h"
#include "views/map/drawing/TitleScribe.h"

namespace weft {

namespace {

// Lays the styled text out at its own sizes, wrapped to the rectangle's width, and draws it
// from the rectangle's top left.
void DrawAttributed(DC* dc, platform::AttributedString const& text, SRect const& rect) {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr || text.Empty()) return;
    // The layout belongs to the thread's store and is good only until the next request, so it is
    // drawn at once and not kept.
    PangoLayout* layout = TextLayouts::OnThisThread().For(text, rect.Width());
    StDrawingState state(dc);
    cairo_move_to(cg, rect.Left(), rect.Top());
    pango_cairo_show_layout(cg, layout);
}

}  // namespace

// A missing policy leaves dc_ null and Draw does nothing; the test and the box need only the
// record.
TextScribe::TextScribe(MapDrawingPolicy const* policy, LayoutInfo const* record)
    : policy_(policy), record_(record), dc_(policy != nullptr ? policy->GetDC() : nullptr) {}

bool TextScribe::HasTable() const {
    return record_->CanHaveSummaryTable() && !record_->GetString("TableExpression").empty();
}

std::string TextScribe::GetText() const {
    return record_->GetText();
}

PColor TextScribe::BodyTextColor(PColor const& colour) const {
    std::string const named = record_->GetString("MapBodyTextColor");
    // A colour set on the note is used as it is; the automatic names and an invalid record get one
    // chosen by the policy against the given colour.
    if (record_->IsValid() && named != "auto" && named != "automatic")
        return record_->GetColor("MapBodyTextColor");
    return BlendedTextColor(colour);
}

PColor TextScribe::BlendedTextColor(PColor const& colour) const {
    return policy_->ChooseTextColor(record_->GetNode(), colour);
}

bool TextScribe::DrawingText() const {
    if (!record_->IsValid() || record_->Inside() || record_->IsAdornment() || !record_->IsRectangular())
        return false;
    bool const table = HasTable();
    // A table leaves this empty, so it falls under the short-text rule below and needs the width
    // as well.
    std::string const text = table ? std::string() : GetText();
    if (!table && text.empty()) return false;
    double const f = std::floor(record_->MapBodyFontSize());
    if (f < 2) return false;
    SRect const box = TextDrawingBox();
    // At a body size of 12.6, f is 12: short text needs a frame 24 wide and a box 12 high, longer
    // text only the height.
    if (text.size() < kShortText) return record_->Frame().Width() >= 2 * f && box.Height() >= f;
    return box.Height() >= f;
}

SRect TextScribe::TextDrawingBox() const {
    SRect box = record_->TextRect();
    double y = box.Top() + record_->TitleHeight();
    if (!record_->GetString("Subtitle").empty()) y += record_->SubtitleHeight();
    int const f = static_cast<int>(record_->MapBodyFontSize());
    double top = std::floor(y);
    // Small sizes get half a line of space below the title: with the box at 100, a title 20 high
    // and size 12, the text starts at 126.
    if (f <= 14) top += f / 2;
    // When the titles reach past the bottom, a strip at least 4 and less than 5 high remains,
    // instead of a box with its top below its bottom.
    box.SetTop(box.Bottom() < top ? std::floor(box.Bottom() - 4) : top);
    double const border = record_->ScaledBorder();
    // Skipped where the border is as wide as the box, or where taking 2 off top and bottom would
    // use up the height.
    if (border < box.Width() && box.Height() > 4) box.Inset(border * 0.5 + 4, 2);
    return box;
}

void TextScribe::Draw() const {
    if (dc_ == nullptr || !DrawingText()) return;
    StDrawingState state(dc_);
    // The box lies under the title: measure the title first.
    if (record_->TitleHeight() == 0) TitleScribe(policy_, record_, record_->DrawingRect());
    // Taken only now because the temporary TitleScribe above stores the title height as it is
    // constructed.
    SRect const box = TextDrawingBox();
    double const size = record_->MapBodyFontSize() * record_->Scale() * 0.03125;
    // DrawingText tests the unscaled body size; this drops text that the scale makes too small. At
    // a scale of 32 the size is unchanged, at 16 it is halved.
    if (size < 2) return;
    box.Clip(dc_);
    PColor const colour = BodyTextColor(record_->GetColor("Color"));
    colour.Fill(dc_);
    colour.Stroke(dc_);
    Format(box, size);
}

void TextScribe::Format(SRect const& box, double size) const {
    if (HasTable())
        FormatTable(box, size);
    else
        FormatText(box, size);
}

void TextScribe::FormatText(SRect const& box, double size) const {
    platform::AttributedString text = NodeText(record_->GetNode()).CreateAttributedThumbnail();
    PColor const colour = BodyTextColor(record_->GetColor("Color"));
    // Rebuilt run by run: each run keeps its font and style, but the body colour replaces its own.
    platform::AttributedString coloured;
    for (platform::AttributedString::Run const& run : text.Runs()) {
        platform::TextAttributes attributes = run.attributes;
        attributes.colour = colour;
        coloured.Append(std::string_view(text.Text()).substr(run.start, run.length), attributes);
    }
    StDrawingState state(dc_);
    SRect r = box;
    // Wrapping never gets narrower than 144, while the clip stays at the real box, so a narrow
    // note cuts its lines at the edge.
    if (r.Width() < 144) r.SetWidth(144);
    box.Clip(dc_);
    double const interior = record_->GetDouble("InteriorScale");
    double const k = interior != 0 ? 1 / interior : 0.5;
    // Size 12 with an interior scale of 0.5 gives k 2 and z 2, so the text is drawn at twice its
    // own sizes.
    double const z = k * size / 12;
    // A zero z would make the cairo scale impossible to invert and the divisions below
    // meaningless.
    if (z <= 0) return;
    if (cairo_t* cg = dc_->GetCG()) cairo_scale(cg, z, z);
    // Dividing by z cancels the scale for the position, so the text still starts at the box's
    // corner; a width of 144 at z 2 wraps at 72 of the text's own units.
    DrawAttributed(dc_, coloured, SRect(r.Left() / z, r.Top() / z, r.Right() / z, r.Bottom() / z));
}

void TextScribe::FormatTable(SRect const& box, double size) const {
    NodeLook const look(record_->GetNode());
    // The table is given a bare pointer to the style, so the style is declared first and outlives
    // it.
    auto const style =
        look.CreateOutlineStyle(look.NameFont(), size, BodyTextColor(record_->GetColor("Color")), 0, 0);
    ChildTable table(dc_, box, static_cast<int>(size), style.get());
    table.For(record_->GetNode());
    table.Draw();
}

}  // namespace weft
