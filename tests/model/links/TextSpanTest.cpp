/*
 * Checks the small value types beneath links: text spans, the bundle that collects them, and the
 * style bits. Spans are a start and a length, and merging works by changing the span that Add is
 * called on. The bundle builds on that merging, while the style tests cover translation of old
 * codes and then the single bits. None of it needs a document.
 */
#include <gtest/gtest.h>

#include "model/links/LinkStyle.h"
#include "model/links/SpanBundle.h"
#include "model/links/TextSpan.h"

namespace weft {
namespace {

TEST(TextSpan, MergesSpansThatOverlapOrTouch) {
    struct Case {
        TextSpan a, b;
        bool merges;
        int start;
        unsigned length;
        bool flag;
    };
    // The last three values describe a after the call. 0 to 5 and 5 to 8 touch and become length
    // 8; starting at 6 leaves a gap, so a is unchanged. In the third case the merged span takes
    // its true flag from b.
    for (auto const& c : std::vector<Case>{{{0, 5, false}, {5, 3, false}, true, 0, 8, false},
                                           {{0, 5, false}, {6, 3, false}, false, 0, 5, false},
                                           {{4, 2, false}, {0, 10, true}, true, 0, 10, true},
                                           {{10, 5, true}, {2, 3, false}, false, 10, 5, true}}) {
        TextSpan span = c.a;
        EXPECT_EQ(span.Add(c.b), c.merges);
        EXPECT_EQ(span.Start(), c.start);
        EXPECT_EQ(span.Length(), c.length);
        EXPECT_EQ(span.GetFlag(), c.flag);
    }
}

TEST(TextSpan, PositionsCountBothEnds) {
    // Both ends count as inside, so an empty span at 10 still contains 10, and a span of length 5
    // contains 15 but not 16.
    TextSpan empty(10, 0, false);
    EXPECT_FALSE(empty.IsInSpan(9));
    EXPECT_TRUE(empty.IsInSpan(10));
    EXPECT_FALSE(empty.IsInSpan(11));
    TextSpan span(10, 5, false);
    EXPECT_TRUE(span.IsBeforeSpan(9));
    EXPECT_TRUE(span.IsInSpan(15));
    EXPECT_TRUE(span.IsAfterSpan(16));
}

TEST(TextSpan, EndBelowTheStartEmptiesTheSpan) {
    TextSpan span(10, 5, false);
    // An end below the start gives length 0 and leaves the start at 10, so a later end of 13 gives
    // length 3.
    span.SetEnd(4);
    EXPECT_EQ(span.Start(), 10);
    EXPECT_TRUE(span.IsEmpty());
    span.SetEnd(13);
    EXPECT_EQ(span.Length(), 3u);
    TextSpan none;
    EXPECT_EQ(none.Start(), -1);
    EXPECT_TRUE(none.empty());
}

TEST(SpanBundle, MergesIntoTheFirstOverlappingSpanOnly) {
    SpanBundle bundle;
    bundle.Add(TextSpan(0, 2, false));
    bundle.Add(TextSpan(10, 2, false));
    // This span, 1 to 11, overlaps both others but joins only the first, which grows to 0 to 11.
    // The second is left as it was, so the bundle can hold spans that overlap.
    bundle.Add(TextSpan(1, 10, false));
    ASSERT_EQ(bundle.size(), 2u);
    EXPECT_EQ(bundle.at(0).Start(), 0);
    EXPECT_EQ(bundle.at(0).Length(), 11u);
    EXPECT_EQ(bundle.at(1).Start(), 10);
    EXPECT_EQ(bundle.at(1).Length(), 2u);
    bundle.Add(TextSpan(20, 1, false));
    EXPECT_EQ(bundle.size(), 3u);
}

TEST(LinkStyle, TranslatesLegacyCodesOnConstructionOnly) {
    struct Case {
        int code;
        int bits;
    };
    // Codes 1 to 4 are translated, 3 giving 128 + 64; other values, such as 5 and 192, are kept as
    // they are.
    for (auto const& c :
         std::vector<Case>{{0, 0}, {1, 64}, {2, 32}, {3, 192}, {4, 160}, {5, 5}, {192, 192}}) {
        EXPECT_EQ(LinkStyle(c.code).AsInt(), c.bits) << c.code;
        EXPECT_EQ(LinkStyle(LinkStyle(c.code)).AsInt(), c.bits) << c.code;
    }
    EXPECT_TRUE(LinkStyle(3).IsBold() && LinkStyle(3).IsLinear());
    LinkStyle odd(5);
    // 5 is 4 + 1, bits that none of the named queries test, but being nonzero it is not normal
    // either.
    EXPECT_FALSE(odd.IsNormal());
    EXPECT_FALSE(odd.IsDotted() || odd.IsDashed() || odd.IsCurved() || odd.IsLinear() || odd.IsBold());
    EXPECT_TRUE(LinkStyle(2) == 32);
    // Comparing with a number uses the stored bits and does not translate the number: code 2 is
    // held as 32.
    EXPECT_FALSE(LinkStyle(2) == 2);
    LinkStyle assigned;
    assigned = LinkStyle(1);
    EXPECT_EQ(assigned.AsInt(), 64);
}

TEST(LinkStyle, BitsAreIndependent) {
    LinkStyle style;
    EXPECT_TRUE(style.IsNormal());
    style.SetDotted(true);
    style.SetDashed(true);
    // Dotted is 8 and dashed is 16; clearing dotted takes 24 back to 16.
    EXPECT_EQ(style.AsInt(), 24);
    style.SetDotted(false);
    EXPECT_EQ(style.AsInt(), 16);
    style.SetBold(true);
    style.SetLinear(true);
    EXPECT_EQ(style.AsInt(), 16 + 128 + 64);
    // Set takes a raw mask, and adding curved does not clear linear.
    style.Set(true, 32);
    EXPECT_TRUE(style.IsCurved() && style.IsLinear());
}

}  // namespace
}  // namespace weft
