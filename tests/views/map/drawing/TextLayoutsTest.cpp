#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/richtext/AttributedString.h"
#include "views/map/drawing/TextLayouts.h"

namespace weft {
namespace {

using Change = std::function<void(platform::TextAttributes&)>;

platform::AttributedString Styled(std::string const& text, Change const& change = nullptr) {
    platform::TextAttributes attributes;
    if (change) change(attributes);
    platform::AttributedString styled;
    styled.Append(text, attributes);
    return styled;
}

// A note's text is laid out once while it is drawn lately: the same text in the same styles at
// the same width gives the layout kept, and anything else another, laid out as it now reads.
// The layouts kept are bounded: the one drawn least lately goes first.
TEST(TextLayouts, AKeptLayoutIsGivenOnlyForTheSameTextStylesAndWidth) {
    TextLayouts& layouts = TextLayouts::OnThisThread();
    std::string const text = "Some text of a note, long enough to wrap";
    PangoLayout* const kept = layouts.For(Styled(text), 144);
    EXPECT_EQ(layouts.For(Styled(text), 144), kept);
    EXPECT_STREQ(pango_layout_get_text(kept), text.c_str());
    EXPECT_EQ(pango_layout_get_width(kept), 144 * PANGO_SCALE);

    platform::AttributedString twoRuns = Styled("Some ");
    platform::TextAttributes bold;
    bold.bold = true;
    twoRuns.Append("text of a note, long enough to wrap", bold);
    struct Case {
        char const* what;
        platform::AttributedString text;
        double width;
    } const cases[] = {
        {"another text", Styled(text + "!"), 144},
        {"another width", Styled(text), 150},
        {"another colour", Styled(text, [](auto& a) { a.colour = PColor(0xffff, 0, 0); }), 144},
        {"bold", Styled(text, [](auto& a) { a.bold = true; }), 144},
        {"italic", Styled(text, [](auto& a) { a.italic = true; }), 144},
        {"another font", Styled(text, [](auto& a) { a.fontFamily = "Courier"; }), 144},
        {"another size", Styled(text, [](auto& a) { a.fontSize = 13; }), 144},
        {"in part bold", twoRuns, 144},
    };
    for (Case const& one : cases) {
        PangoLayout* const other = layouts.For(one.text, one.width);
        EXPECT_NE(other, kept) << one.what;
        EXPECT_EQ(std::string(pango_layout_get_text(other)), one.text.Text()) << one.what;
        EXPECT_EQ(layouts.For(one.text, one.width), other) << one.what;
    }
    EXPECT_EQ(layouts.For(Styled(text), 144), kept);

    PangoLayout* last = nullptr;
    for (std::size_t i = 0; i < TextLayouts::kKept; ++i) last = layouts.For(Styled(std::to_string(i)), 144);
    EXPECT_EQ(layouts.Count(), TextLayouts::kKept);
    EXPECT_EQ(layouts.For(Styled(std::to_string(TextLayouts::kKept - 1)), 144), last);
}

}  // namespace
}  // namespace weft
