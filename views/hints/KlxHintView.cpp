/*
 * Runs the hint overlay: decides when hints are wanted, keeps the strategy for the view type,
 * tracks visibility and fading, and draws. Draw writes the text-pane and tab hints itself and
 * leaves the rest to the strategy, which also sketches the arrows. Without a strategy those two
 * texts still appear, but without arrows.
 */
#include "views/hints/KlxHintView.h"

#include <algorithm>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/AnimationContext.h"
#include "views/hints/KlxHintStrategy.h"

namespace weft {
namespace {

constexpr char kText[] = "SketchnoteText";
constexpr char kSquare[] = "SketchnoteSquare";

std::unique_ptr<PStyle> Style(char const* font, double size, PColor const& colour, int alignment) {
    return PStyle::CreateStyleFor(font, size, colour, false, false, false, alignment, 0);
}

SRect Sized(SPoint const& corner, double width, double height) {
    return SRect(corner.x, corner.y, corner.x + width, corner.y + height);
}

}  // namespace

KlxHintView::KlxHintView()
    : style_(Style(kText, 13, PColor::Gray(8), 0)),
      headline_(Style(kSquare, 18, PColor::SketchColor(), 0)),
      noteTitle_(Style(kText, 11, PColor::Gray(6), 1)),
      noteSubtitle_(Style(kText, 9, PColor::Gray(6), 1)),
      outlineStyle_(Style(kText, 11, PColor::Gray(6), 0)) {}

// Defined here because destroying the unique_ptr members needs the complete PStyle and
// KlxHintStrategy, which the header only declares.
KlxHintView::~KlxHintView() = default;

bool KlxHintView::HintsWanted(Node const* container) {
    if (container == nullptr) return false;
    NodeFacade const facade(container);
    return facade.Valid() && container == facade.Root() && facade.ChildCount() == 0;
}

void KlxHintView::setViewType(int type) {
    // The null test matters because viewType() answers 0 when there is no strategy: without it,
    // asking a new view for type 0 would look like no change and the map's strategy would never be
    // made.
    if (strategy_ != nullptr && type == viewType()) return;
    strategy_ = KlxHintStrategy::strategyFor(type);
    Redraw();
}

void KlxHintView::willClose() {
    strategy_.reset();
}

int KlxHintView::viewType() const {
    return strategy_ != nullptr ? strategy_->type() : 0;
}

void KlxHintView::Show(int type) {
    hidden_ = false;
    alpha_ = 1;
    setViewType(type);
    // Needed even though setViewType can redraw, since that returns early for an unchanged type
    // while the visibility has changed.
    Redraw();
}

void KlxHintView::Hide() {
    if (hidden_ || alpha_ < 1) return;
    // The overlay counts as hidden only once the fade has ended. Until then the lowered alpha
    // turns further calls away. Both callbacks hold this, so the view must outlive the animation.
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault, [this] { alpha_ = 0; },
        [this] {
            hidden_ = true;
            Redraw();
        });
}

void KlxHintView::DrawText(DC* dc, std::string const& text, SRect const& rect, PStyle const* style,
                           int alignment) {
    rect.DrawP(dc, text, alignment, style);
}

double KlxHintView::LineBelow(std::string const& text, SRect const& rect, PStyle const* style) const {
    constexpr double kLine = 24;
    SFont const font(style->fontName, static_cast<float>(style->size));
    // Only the height beyond one line is added: with a line height of 22 and a text needing 44,
    // the result is 46. The floor of zero keeps the step from falling below 24.
    return kLine + std::max(0.0, font.NeededHeight(text, rect) - font.LineHeight());
}

SRect KlxHintView::TextPaneHintRect() const {
    SRect b = bounds_;
    b.SetRight(b.Right() - 12);
    SRect t = Sized(b.MidBottom() + SPoint(0, -200), 200, 100);
    // With bounds starting at x 0 and 300 wide, the box runs from 144 and is cut at 288. At 200
    // wide the cut would leave 94, so the width goes back to 100 and the box passes the margin by
    // 6.
    if (t.Right() > b.Right()) {
        t.SetRight(b.Right());
        if (t.Width() < 100) t.SetWidth(100);
    }
    return t;
}

void KlxHintView::Draw(DC* dc) {
    if (strategy_ != nullptr) {
        // Has to come first, since the arrows further down also use the context stored here.
        strategy_->For(dc, this);
        strategy_->createHint();
    }
    {
        StDrawingState const saved(dc);
        SRect const t = TextPaneHintRect();
        DrawText(dc, "Text inside the selected note appears in the right pane", t, style_.get(), 0);
        SPoint const from = t.TopLeft() + SPoint(10, 20);
        if (strategy_ != nullptr) strategy_->drawPointer(from, SPoint(bounds_.Right() - 12, from.y));
    }
    if (strategy_ != nullptr) strategy_->drawHint();
    {
        StDrawingState const saved(dc);
        SRect const t = Sized(bounds_.TopLeft() + SPoint(150, 30), 200, 100);
        DrawText(dc,
                 "Tabs remind where you are, and let you move quickly to different parts of your document", t,
                 style_.get(), 0);
        if (strategy_ != nullptr) {
            SPoint const s1 = t.TopLeft() + SPoint(-10, 20);
            strategy_->drawLine(s1, SPoint(s1.x, bounds_.Top() + 10));
            SPoint const s2 = t.TopRight() + SPoint(0, 20);
            // The target lies as far right of the start as the start's own y: with bounds at (0,
            // 0) the pointer goes from (350, 50) to (400, 5).
            strategy_->drawVerticalPointer(s2, SPoint(s2.x + s2.y, 5));
        }
    }
}

}  // namespace weft
