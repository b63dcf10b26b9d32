#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspectors/info/KlxCommonWordsView.h"

namespace weft {
namespace {

// Every word as wide as its font size, whatever its letters.
KlxCommonWordsView Cloud(SRect const& bounds) {
    KlxCommonWordsView view([](std::string const&, double size) { return size; });
    view.setBounds(bounds);
    return view;
}

TEST(CommonWordsView, SizesGrowWithTheSquareRootOfTheCountAndSmallWordsAreDropped) {
    KlxCommonWordsView view = Cloud(SRect(0, 0, 1000, 1000));
    view.setWords({{"alpha", 100}, {"beta", 25}, {"gamma", 1}});
    ASSERT_EQ(view.data().size(), 2u);
    EXPECT_DOUBLE_EQ(view.data()[0].fontSize, 44);
    EXPECT_DOUBLE_EQ(view.data()[1].fontSize, 20);
    EXPECT_DOUBLE_EQ(view.maxSize(), 48);
}

TEST(CommonWordsView, AShortWordStacksUnderThePreviousOneWithinItsBand) {
    KlxCommonWordsView view = Cloud(SRect(0, 0, 1000, 1000));
    view.setWords({{"aa", 100}, {"bb", 16}, {"cc", 16}, {"dd", 4}});
    std::vector<CommonWord> const& words = view.data();
    ASSERT_EQ(words.size(), 4u);
    EXPECT_DOUBLE_EQ(words[1].rect.Left(), 48);
    EXPECT_DOUBLE_EQ(words[1].rect.Top(), 0);
    // Under the second word, 19.2 below the band's top.
    EXPECT_DOUBLE_EQ(words[2].rect.Left(), 48);
    EXPECT_DOUBLE_EQ(words[2].rect.Top(), words[1].rect.Bottom());
    // No room under the third: right of the widest so far, at the band's top.
    EXPECT_DOUBLE_EQ(words[3].rect.Left(), words[1].rect.Right());
    EXPECT_DOUBLE_EQ(words[3].rect.Top(), 0);
}

TEST(CommonWordsView, ACloudThatOverflowsShrinksButNeverBelowTwenty) {
    KlxCommonWordsView view = Cloud(SRect(0, 0, 100, 60));
    std::vector<WordRecord> words;
    for (int i = 0; i < 40; ++i) words.push_back({"w" + std::to_string(i), 10});
    view.setWords(words);
    EXPECT_DOUBLE_EQ(view.maxSize(), 20);
    EXPECT_TRUE(view.overflow());
    // A word wider than the view still starts a row at the left edge.
    KlxCommonWordsView wide = Cloud(SRect(0, 0, 30, 1000));
    wide.setWords({{"aa", 1}, {"bb", 1}});
    EXPECT_DOUBLE_EQ(wide.data()[1].rect.Left(), 0);
    EXPECT_GT(wide.data()[1].rect.Right(), 30);
}

TEST(CommonWordsView, TheCloudCopiesAsAPdfPicture) {
    KlxCommonWordsView view = Cloud(SRect(0, 0, 200, 100));
    view.setWords({{"alpha", 3}});
    EXPECT_EQ(view.pdf().rfind("%PDF", 0), 0u);
}

}  // namespace
}  // namespace weft
