/*
 * Draws a badge in the first form that applies: the widget for an empty name, a valid picture,
 * then the name as text if it is short enough, otherwise nothing. draw makes the choice;
 * drawWidget repeats the test for an empty name because it can also be called directly.
 */
#include "views/map/drawing/KlxBadgeScribe.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PNGBadge.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "foundation/text/UnicodeString.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

KlxBadgeScribe::KlxBadgeScribe(std::string badge, SRect const& rect)
    : badge_(std::move(badge)), color_(PColor::Gray(8)), rect_(rect) {}

void KlxBadgeScribe::draw(DC* dc, LayoutInfo const* record, bool darkBackground) const {
    if (rect_.IsEmpty()) return;
    StDrawingState state(dc);
    if (badge_.empty()) {
        drawWidget(dc, record);
        return;
    }
    // The name is a document's: PNGBadge confines it to the badge folders.
    PNGBadge* image = PNGBadge::Get(badge_);
    if (image->IsValid()) {
        image->Draw(dc, rect_, darkBackground);
        return;
    }
    UnicodeString text(badge_);
    if (text.length() > kLongestTextBadge) return;
    auto style =
        PStyle::CreateStyleFor("HelveticaNeue", rect_.Height() - 4,
                               darkBackground ? PColor::White() : PColor::Black(), false, false, false, 0, 0);
    SRect line = rect_;
    line.SetWidth(rect_.Width() + rect_.Height() * kLongestTextBadge);
    if (record != nullptr)
        record->KeptTitles().Badge().DrawLine(dc, badge_, 0, style.get(), line);
    else
        line.DrawLineP(dc, text, 0, style.get());
}

void KlxBadgeScribe::drawWidget(DC* dc, LayoutInfo const* record) const {
    if (record == nullptr || !record->IsSelected() || !badge_.empty()) return;
    SRect r = rect_;
    // Takes a square at the bottom of the rectangle, at most 16 wide: a width of 20 is inset by 2
    // on each side, after which the ring is 10 wide and the cross inside it 6.
    r.SetTop(r.Bottom() - r.Width());
    if (r.Width() > 16) r.Inset((r.Width() - 16) / 2, (r.Width() - 16) / 2);
    StDrawingState state(dc);
    fontColor(record).Stroke(dc, 0.5);
    r.Inset(3, 3);
    if (r.IsEmpty()) return;
    r.FrameOval(dc);
    r.Inset(2, 2);
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_move_to(cg, r.MidTop().x, r.MidTop().y);
    cairo_line_to(cg, r.MidBottom().x, r.MidBottom().y);
    cairo_move_to(cg, r.MidLeft().x, r.MidLeft().y);
    cairo_line_to(cg, r.MidRight().x, r.MidRight().y);
    dc->StrokePath();
}

}  // namespace weft
