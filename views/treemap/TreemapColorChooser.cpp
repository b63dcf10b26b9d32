/*
 * Turns colour expression values into fills and picks border colours. The order of calls matters:
 * Reset parses the expressions and clears the range, Evaluate must then run for all records to be
 * painted, and only after that does ColorFor place a value in the finished range.
 */
#include "views/treemap/TreemapColorChooser.h"

#include <cmath>

#include "model/expressions/AAValue.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

TreemapColorChooser::TreemapColorChooser() = default;

TreemapColorChooser::~TreemapColorChooser() = default;

void TreemapColorChooser::SetColors(PColor const& start, PColor const& end) {
    start_ = start;
    end_ = end;
    start.ToHSV(startHue_, startSaturation_, startValue_);
    end.ToHSV(endHue_, endSaturation_, endValue_);
    startAlpha_ = start.Alpha();
    endAlpha_ = end.Alpha();
    while (endHue_ < startHue_) endHue_ += 360;
    // Leaves the hues at most 180 apart. From 350 to 10 the end has become 370, a step of 20; from
    // 10 to 350 the gap of 340 turns the end into -10.
    if (endHue_ - startHue_ > 180) endHue_ -= 360;
}

void TreemapColorChooser::Reset() {
    colour_ = colorExpression.empty() ? nullptr : Action::Parse(colorExpression, false);
    border_ = borderColorExpression.empty() ? nullptr : Action::Parse(borderColorExpression, false);
    metAny_ = false;
    least_ = greatest_ = 0;
}

double TreemapColorChooser::Evaluate(LayoutInfo* record) {
    double value = 0;
    if (colour_) {
        MatchList matches;
        value = colour_->GetDouble(record->GetNode(), matches);
        // An infinity or NaN in the range would spoil the place of the other values.
        if (!std::isfinite(value)) value = 0;
    }
    record->Treemap().colorValue = value;
    if (!metAny_) {
        least_ = greatest_ = value;
        metAny_ = true;
    } else {
        if (value < least_) least_ = value;
        if (value > greatest_) greatest_ = value;
    }
    return value;
}

PColor TreemapColorChooser::ColorFor(LayoutInfo const* record) {
    // Equal values would divide by zero. With 5 throughout, the range becomes 5 to 6 and the place
    // 0, the start colour.
    if (!(least_ < greatest_)) greatest_ = least_ + 1;
    // In a range of 2 to 10, a value of 4 lies at 0.25.
    double const t = (record->Treemap().colorValue - least_) / (greatest_ - least_);
    auto mix = [t](double from, double to) { return (1 - t) * from + t * to; };
    PColor colour = PColor::HSV(mix(startHue_, endHue_), mix(startSaturation_, endSaturation_),
                                mix(startValue_, endValue_));
    colour.SetAlpha(mix(startAlpha_, endAlpha_));
    return colour;
}

PColor TreemapColorChooser::BorderColorFor(LayoutInfo const* record) const {
    if (border_) {
        MatchList matches;
        return NodeLook(record->GetNode()).TranslateColor(border_->Value(record->GetNode(), matches));
    }
    PColor const colour = record->GetColor("Color");
    if (!record->IsSelected()) return colour;
    // A selected note's border moves away from its own colour, which is also its fill, so that it
    // stays visible.
    return colour.Luma() > 0.5 ? colour.Darker(2) : colour.Lighter(2);
}

}  // namespace weft
