/*
 * Exercises the list of picture descriptors that belongs to a text: growing and shrinking it,
 * finding pictures by position, sorting, and reading frames. Lookup works on the list in its given
 * order, and sorting by position is a separate step that the caller asks for. Copies deliberately
 * carry no descriptors.
 */
#include <gtest/gtest.h>

#include "model/text/PicList.h"

namespace weft {
namespace {

// Keeps the positions in the order given, unsorted, and leaves the other fields at their defaults.
PicList At(std::vector<int> const& positions) {
    std::vector<PicDes> descriptors;
    for (int position : positions) {
        PicDes descriptor;
        descriptor.position = position;
        descriptors.push_back(descriptor);
    }
    return PicList(descriptors);
}

TEST(PicList, SetCountAddsEmptyDescriptorsOrDropsTheLast) {
    PicList list;
    list.SetCount(3);
    ASSERT_EQ(list.Count(), 3);
    SRect frame(1, 1, 2, 2);
    EXPECT_TRUE(list.GetPictureFrame(2, frame));
    EXPECT_EQ(frame, SRect());
    EXPECT_EQ(list.GetPicturePosition(2), 0);
    list.SetCount(1);
    EXPECT_EQ(list.Count(), 1);
    list.SetCount(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(PicList, FindingByPosition) {
    // The first match in list order is returned, so 10 gives index 2, not 3. Only the 2 lies
    // before 10. Sorting then gives 2, 10, 10, 15.
    PicList list = At({15, 2, 10, 10});
    EXPECT_EQ(list.IndexOfPictureAt(10), 2);
    EXPECT_EQ(list.IndexOfPictureAt(3), -1);
    EXPECT_EQ(list.CountPicturesBefore(10), 1);
    EXPECT_EQ(list.CountPicturesBefore(-1), 4);  // compared as unsigned numbers
    list.SortDescriptors();
    EXPECT_EQ(list.GetPicturePosition(0), 2);
    EXPECT_EQ(list.GetPicturePosition(3), 15);
}

TEST(PicList, FramesAndCompression) {
    PicList list = At({4});
    EXPECT_TRUE(list.SetPictureFrame(0, SRect(1, 2, 30, 40)));
    SRect frame;
    list.GetPictureFrame(0, frame);
    EXPECT_EQ(frame, SRect(1, 2, 30, 40));
    // Indexes -1 and 1 lie outside the list of one and answer false, as does the uncompressed
    // picture at 0.
    EXPECT_FALSE(list.IsCompressed(-1));
    EXPECT_FALSE(list.IsCompressed(0));
    EXPECT_FALSE(list.IsCompressed(1));

    // The old record gives its edges as 10, 20, 50, 80, and each pair is swapped for the frame:
    // 20, 10, 80, 50.
    PicDes legacy = PicDes::FromLegacy(100, 8, 3, 10, 20, 50, 80);
    EXPECT_EQ(legacy.frame, SRect(20, 10, 80, 50));
    EXPECT_EQ(legacy.position, 3);
}

TEST(PicList, ACopyStartsEmpty) {
    PicList list = At({1, 2});
    PicList copy(list);
    EXPECT_EQ(copy.Count(), 0);
    // The picture already held is lost too, since assigning empties the target.
    PicList assigned = At({5});
    assigned = list;
    EXPECT_EQ(assigned.Count(), 0);
    EXPECT_TRUE(PicList::IsWindowsBitmap("BM\x36\x00"));
    EXPECT_FALSE(PicList::IsWindowsBitmap("B"));
    EXPECT_FALSE(PicList::IsWindowsBitmap(""));
}

}  // namespace
}  // namespace weft
