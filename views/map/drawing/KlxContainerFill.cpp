/*
 * Paints backgrounds from two sources through one path: fill loads the inside colours and pattern
 * from the map background attributes, drawPlot from the record's own, and doFill turns them into a
 * plot, a bar, a gradient or a plain colour. forRecord must come first, as it supplies the record,
 * bounds and context the painting uses. The inside members hold whatever was loaded last.
 */
#include "views/map/drawing/KlxContainerFill.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/Fill.h"
#include "views/map/drawing/KlxPlot.h"
#include "views/map/drawing/Plot.h"
#include "views/map/drawing/SShape.h"

namespace weft {

void KlxContainerFill::forRecord(LayoutInfo const* info, SRect const& bounds, DC* dc) {
    info_ = info;
    bounds_ = bounds;
    dc_ = dc;
    // Reset for each record, so setNeighborhoodOpacity has to be called after this.
    neighborhoodOpacity_ = 1.0;
}

void KlxContainerFill::fill() {
    insideColor_ = info_->GetColor("MapBackgroundColor");
    insideColor2_ = info_->GetColor("MapBackgroundColor2");
    insidePattern_ = info_->GetString("MapBackgroundPattern");
    sfill_ = info_->GetString("MapBackgroundFill");
    doFill();
    float const opacity = static_cast<float>(info_->GetDouble("MapBackgroundFillOpacity"));
    if (opacity > 0.25f && !sfill_.empty()) {
        // The picture goes over the pattern, and the saved state keeps its opacity away from later
        // drawing.
        StDrawingState const saved(dc_);
        Fill picture(sfill_);
        dc_->Opacity(opacity);
        picture.Draw(dc_, bounds_);
    }
}

void KlxContainerFill::drawPlot() {
    if (info_ == nullptr) return;
    insideColor_ = info_->GetColor("Color");
    insideColor2_ = info_->GetColor("Color2");
    insidePattern_ = info_->GetString("Pattern");
    doFill();
}

void KlxContainerFill::doFill() {
    KlxPlot const plot(insidePattern_);
    if (plot.IsPlot()) {
        drawGraph();
    } else if (plot.IsBar()) {
        drawBar();
    } else if (!bounds_.GradientFill(dc_, insidePattern_, insideColor_, insideColor2_)) {
        // Reached when GradientFill returns false for the pattern.
        bounds_.Fill(dc_, insideColor_);
    }
}

void KlxContainerFill::drawGraph() {
    KlxPlot(insidePattern_).CreatePlot(info_, bounds_)->Draw(dc_);
}

void KlxContainerFill::drawBar() {
    KlxPlot(insidePattern_).DrawBar(dc_, info_->GetNode(), bounds_, insideColor_, insideColor2_);
}

bool KlxContainerFill::isPlot(std::string const& text) {
    return KlxPlot(text).IsPlot();
}

void KlxContainerFill::fillTitleBar(SRect const& titleBar, SShape const& shape) {
    StDrawingState const saved(dc_);
    PColor const colour = info_->GetColor("Color");
    PColor const colour2 = info_->GetColor("Color2");
    colour.Fill(dc_);
    colour.Stroke(dc_);
    shape.Clip(dc_);
    dc_->Opacity(opacity());
    std::string pattern = info_->GetString("Pattern");
    KlxPlot const plot(pattern);
    // The title bar has no plot or bar form, so such a pattern is dropped before the gradient
    // call.
    if (plot.IsPlot() || plot.IsBar()) pattern.clear();
    titleBar.GradientFill(dc_, pattern, colour, colour2);
}

double KlxContainerFill::opacity() const {
    if (info_ == nullptr || info_->Invalid()) return 1.0;
    double o = info_->Opacity();
    // The factors multiply: 0.8 for the record, 0.5 for the neighbourhood and 0.5 for the
    // container give 0.2.
    if (!info_->Neighborhood() && !info_->IsAdornment()) o *= neighborhoodOpacity_;
    if (info_->Inside()) o *= NodeLook(info_->Father()).Opacity();
    return o;
}

}  // namespace weft
