/*
 * Turns the band bottoms recorded in the layout into one band's stripe and sets the label's box in
 * from the stripe's top left; each call reads the layout again, so nothing is cached here.
 */
#include "views/timeline/TimelineBandInfo.h"

#include <algorithm>
#include <vector>

#include "model/expressions/ArgList.h"
#include "views/framework/LayoutMap.h"

namespace weft {

TimelineBandInfo::TimelineBandInfo(int index, LayoutMap const& layout, SRect const& timeline, SFont font)
    : index_(index), layout_(layout), timeline_(timeline), font_(std::move(font)) {}

SRect TimelineBandInfo::GetRect() const {
    std::vector<double> const ends = layout_.TimelineBands();
    int const count = static_cast<int>(ends.size());
    // With bottoms at 100 and 220.7, band 1 runs from 90 to 210: the cast drops the fraction.
    double const top = index_ > 0 && index_ < count ? static_cast<int>(ends[index_ - 1] - 10) : 0;
    double const bottom = index_ >= 0 && index_ < count ? static_cast<int>(ends[index_] - 10) : 0;
    return SRect(timeline_.Left(), top, timeline_.Right() + 500, bottom);
}

std::string TimelineBandInfo::Label() const {
    return ArgList(layout_.GetTimeline().BandLabels(), ';').at(index_);
}

SRect TimelineBandInfo::LabelRect() const {
    SRect rect = GetRect();
    rect.SetLeft(rect.Left() + 10);
    rect.SetTop(rect.Top() + 2);
    rect.SetWidth(std::max(font_.Width(Label(), rect) + 50, 50.0));
    return rect;
}

}  // namespace weft
