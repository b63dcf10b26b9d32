/*
 * Keeps a sorted list of text stretches that still need a spelling check. Edits first shift the
 * stretches already listed and then pass the touched place to add, which merges it with its
 * neighbours; the checker alternates nextSlice and checked until the list is empty. Edits must be
 * reported in the order they happen, because each position refers to the text as it stands after
 * the previous one.
 */
#include "textpane/UncheckedRegion.h"

#include <algorithm>

namespace weft {

void UncheckedRegion::reset(std::size_t length) {
    ranges_.clear();
    if (length > 0) ranges_.push_back({0, length});
}

// A stretch around the position grows, and one starting there moves on whole. An empty stretch at
// the position must move both ends, or its end would fall before its start.
void UncheckedRegion::inserted(std::size_t at, std::size_t length) {
    for (Range& range : ranges_) {
        const bool point = range.start == range.end;
        if (range.start >= at) range.start += length;
        if (range.end > at || (point && range.end == at)) range.end += length;
    }
    add({at, at + length});
}

void UncheckedRegion::erased(std::size_t start, std::size_t end) {
    const auto moved = [start, end](std::size_t position) {
        return position <= start ? position : position >= end ? position - (end - start) : start;
    };
    for (Range& range : ranges_) range = {moved(range.start), moved(range.end)};
    // Moving can leave stretches touching, and this add joins them: with {2,4} and {6,8}, erasing
    // 4 to 6 gives {2,4} and {4,6}, which become {2,6}.
    add({start, start});
}

std::optional<UncheckedRegion::Range> UncheckedRegion::nextSlice(std::size_t most) const {
    if (ranges_.empty()) return std::nullopt;
    Range const& first = ranges_.front();
    return Range{first.start, std::min(first.end, first.start + most)};
}

// Cuts the range out of each stretch: {0,10} with 3 to 6 checked leaves {0,3} and {6,10}. An empty
// stretch goes even when it lies on the range's edge; the overlap test used for the others would
// keep it there for ever.
void UncheckedRegion::checked(Range range) {
    std::vector<Range> left;
    for (Range const& unchecked : ranges_) {
        if (unchecked.start == unchecked.end) {
            if (unchecked.start < range.start || unchecked.start > range.end) left.push_back(unchecked);
            continue;
        }
        if (unchecked.end <= range.start || unchecked.start >= range.end) {
            left.push_back(unchecked);
            continue;
        }
        if (unchecked.start < range.start) left.push_back({unchecked.start, range.start});
        if (unchecked.end > range.end) left.push_back({range.end, unchecked.end});
    }
    ranges_ = std::move(left);
}

// Stretches that overlap or touch become one.
void UncheckedRegion::add(Range range) {
    auto at = std::lower_bound(ranges_.begin(), ranges_.end(), range,
                               [](Range const& a, Range const& b) { return a.start < b.start; });
    auto i = static_cast<std::size_t>(at - ranges_.begin());
    ranges_.insert(at, range);
    if (i > 0 && ranges_[i - 1].end >= ranges_[i].start) {
        ranges_[i - 1].end = std::max(ranges_[i - 1].end, ranges_[i].end);
        ranges_.erase(ranges_.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
    }
    while (i + 1 < ranges_.size() && ranges_[i + 1].start <= ranges_[i].end) {
        ranges_[i].end = std::max(ranges_[i].end, ranges_[i + 1].end);
        ranges_.erase(ranges_.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
}

}  // namespace weft
