/*
 * Paints the time axis strip of a timeline in layers: the shaded background, then the captions of
 * the undated and out-of-range areas, then the tics, which a worker chosen for the time scale
 * draws. The drawing context and frame must be set before Draw. The colours come from the
 * container passed to it, and the positions from the layout's timeline record.
 */
#include "views/timeline/KlxTimelineScale.h"

#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/TimelineInfo.h"
#include "views/timeline/KlxTimelineScaleWorker.h"

namespace weft {

TimelineInfo& KlxTimelineScale::Timeline() const {
    return layout_->GetTimeline();
}

PColor KlxTimelineScale::BottomColor() const {
    return NodeFacade(container_).GetColor("TimelineScaleColor");
}

PColor KlxTimelineScale::TopColor() const {
    return NodeFacade(container_).GetColor("TimelineScaleColor2");
}

PColor KlxTimelineScale::LabelColor() const {
    return TopColor().ChooseContrastingBlackOrWhite();
}

void KlxTimelineScale::Draw(Node const* container) {
    if (dc_ == nullptr) return;
    // Stored before any drawing because the colour methods read it.
    container_ = container;
    DrawBackground();
    LabelBins();
    DrawTics();
}

void KlxTimelineScale::DrawBackground() {
    StDrawingState saved(dc_);
    Gradient(BottomColor(), TopColor(), frame_, frame_.MidBottom(), frame_.MidTop()).Draw(dc_);
}

void KlxTimelineScale::LabelBins() {
    TimelineInfo const& timeline = Timeline();
    auto const style = PStyle::CreateStyleFor("HelveticaNeue", 11, LabelColor(), false, false, false, 1, 0);
    double const bottom = frame_.Bottom();
    // The areas lie side by side: undated from XNoDate to XOutOfRange, out of range from there to
    // XStart. Where two of these positions coincide, the area is empty and gets no caption.
    SRect const noDate(timeline.XNoDate(), frame_.Top(), timeline.XOutOfRange(), bottom);
    if (noDate.Width() > 0) noDate.DrawP(dc_, "NO DATE", 1, style.get());
    // This caption's rectangle reaches up to the top of the view.
    SRect const outOfRange(timeline.XOutOfRange(), 0, timeline.XStart(), bottom);
    if (outOfRange.Width() > 0) outOfRange.DrawP(dc_, "OUT OF RANGE", 1, style.get());
}

void KlxTimelineScale::DrawTics() {
    // The worker appends the x of each grid tic, so without clearing, positions from earlier draws
    // would pile up.
    Timeline().GridPositions().clear();
    KlxTimelineScaleWorker::CreateFor(*this)->Draw();
}

}  // namespace weft
