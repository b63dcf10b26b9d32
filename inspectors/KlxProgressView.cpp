/*
 * Keeps the name and share done of one running job and paints them as a bar. The setters store
 * their values and then ask for a redraw, while drawRect() only reads them.
 */
#include "inspectors/KlxProgressView.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/PText.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

void KlxProgressView::usingHypertext(Hypertext* hypertext) {
    // Passing the same document again keeps the name and share, so repeated calls don't reset a
    // running bar.
    if (hypertext == hypertext_) return;
    hypertext_ = hypertext;
    current_.clear();
    value_ = 0;
    redraw();
}

void KlxProgressView::set(std::string const& name, double ratio) {
    if (name != "--none--") current_ = name;
    value_ = ratio;
    redraw();
}

void KlxProgressView::drawRect(DC* dc, SRect const& bounds) const {
    StDrawingState state(dc);
    bounds.PlainGradient(dc, PColor::Gray(1), PColor::Gray(3));
    if (!current_.empty()) {
        SRect text = bounds;
        text.Inset(8, 2);
        auto style = PStyle::CreateStyleFor("HelveticaNeue", 11, PColor::Gray(8), false, false, false, 0, 0);
        PText(current_).DrawLine(dc, 0, style.get(), text);
    }
    // A share of 0.25 on a bar 200 wide puts the mark 50 from the left edge; ratios from 0 to 1
    // fall within the bar.
    double const mark = bounds.Left() + bounds.Width() * value_;
    dc->SetStrokeColor(PColor::GuideColor(), 1);
    dc->PenSize(3);
    SLine(mark, bounds.Top(), mark, bounds.Bottom()).Draw(dc);
    dc->SetStrokeColor(PColor::Gray(4), 1);
    dc->PenSize(1);
    bounds.Frame(dc);
}

}  // namespace weft
