#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "textpane/UncheckedRegion.h"

namespace weft {
namespace {

using Range = UncheckedRegion::Range;

// Edits keep what is unchecked where its text went, and add what they touched.
TEST(UncheckedRegion, EditsMoveWhatIsUncheckedAndAddWhatTheyTouched) {
    struct Case {
        char const* edit;
        std::function<void(UncheckedRegion&)> apply;
        std::vector<Range> expected;
    };
    // Each case starts from the stretches [10, 20) and [40, 50) of a text of 100.
    Case const cases[] = {
        {"typing far before moves both", [](UncheckedRegion& r) { r.inserted(0, 3); },
         {{0, 3}, {13, 23}, {43, 53}}},
        {"typing inside lengthens one", [](UncheckedRegion& r) { r.inserted(15, 2); }, {{10, 22}, {42, 52}}},
        {"typing at the end joins it", [](UncheckedRegion& r) { r.inserted(20, 1); }, {{10, 21}, {41, 51}}},
        {"typing between stands alone", [](UncheckedRegion& r) { r.inserted(30, 1); },
         {{10, 20}, {30, 31}, {41, 51}}},
        {"erasing between leaves the meeting point", [](UncheckedRegion& r) { r.erased(25, 30); },
         {{10, 20}, {25, 25}, {35, 45}}},
        {"erasing across both joins them", [](UncheckedRegion& r) { r.erased(15, 45); }, {{10, 20}}},
        {"erasing a whole stretch leaves its point", [](UncheckedRegion& r) { r.erased(40, 50); },
         {{10, 20}, {40, 40}}},
        {"checking a middle splits it", [](UncheckedRegion& r) { r.checked({12, 14}); },
         {{10, 12}, {14, 20}, {40, 50}}},
        {"checking across both trims them", [](UncheckedRegion& r) { r.checked({15, 45}); },
         {{10, 15}, {45, 50}}},
        {"resetting takes the whole text", [](UncheckedRegion& r) { r.reset(100); }, {{0, 100}}},
    };
    for (Case const& c : cases) {
        UncheckedRegion region;
        region.inserted(10, 10);
        region.inserted(40, 10);
        ASSERT_EQ(region.ranges(), (std::vector<Range>{{10, 20}, {40, 50}}));
        c.apply(region);
        EXPECT_EQ(region.ranges(), c.expected) << c.edit;
    }
}

// Slices come from the front, at most the length asked; a checked slice that reaches beyond
// it (widened to whole words) takes what it covered, and a point goes once checked around it.
TEST(UncheckedRegion, SlicesComeFromTheFrontUntilAllIsChecked) {
    UncheckedRegion region;
    region.inserted(0, 25);
    region.erased(30, 32);
    std::vector<Range> slices;
    while (auto slice = region.nextSlice(10)) {
        slices.push_back(*slice);
        region.checked({slice->start, slice->end == 10 ? 12 : slice->end});
    }
    EXPECT_EQ(slices, (std::vector<Range>{{0, 10}, {12, 22}, {22, 25}, {30, 30}}));
    EXPECT_TRUE(region.empty());
    EXPECT_FALSE(region.nextSlice(10));
}

}  // namespace
}  // namespace weft
