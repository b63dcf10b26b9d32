/*
 * Checks the values a PStyle holds, how copying treats its legacy handle, and what CoreText()
 * derives for Pango. Most tests build a style with CreateStyleFor, whose last arguments are bold,
 * italic, strike, alignment and leading, then compare its fields or the resulting attributes.
 * LinkStyle is tested by pointer, because it hands out shared styles.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/graphics/PStyle.h"

namespace weft {
namespace {

// Copies the name into a string of its own, since Pango's pointer belongs to the font description.
// The description must have a family set, as a string can't be built from null.
std::string Family(const PStyle::TextAttributes& attributes) {
    return pango_font_description_get_family(attributes.font.get());
}

TEST(PStyleTest, DefaultStyleIsInvalidAndBlack) {
    PStyle style;
    EXPECT_EQ(style.fontName, "invalid");
    EXPECT_EQ(style.size, 0);
    EXPECT_EQ(style.leading, 0);
    EXPECT_EQ(style.alignment, 0);
    EXPECT_FALSE(style.bold || style.italic || style.Strike());
    EXPECT_EQ(style.Color(), PColor::Black());
    EXPECT_EQ(style.style, nullptr);
}

TEST(PStyleTest, CopiesLeaveTheLegacyHandleBehind) {
    // Made-up addresses that the test compares but doesn't read through. They differ so that the
    // assignment below can show which handle survived.
    auto* handle = reinterpret_cast<OpaqueATSUStyle*>(0x10);
    auto* other = reinterpret_cast<OpaqueATSUStyle*>(0x20);
    PStyle carrying(handle);
    EXPECT_EQ(carrying.fontName, "HelveticaNeue");
    EXPECT_EQ(carrying.style, handle);
    carrying.size = 14;
    carrying.strike = true;
    // A copy takes the size and strike but starts with no handle.
    PStyle copy(carrying);
    EXPECT_EQ(copy.style, nullptr);
    EXPECT_EQ(copy.size, 14);
    EXPECT_TRUE(copy.Strike());
    PStyle assigned(other);
    // Assignment takes the other fields from the right side while the target keeps the handle it
    // already had.
    assigned = carrying;
    EXPECT_EQ(assigned.style, other);
    EXPECT_EQ(assigned.size, 14);
}

TEST(PStyleTest, CreateStyleForSetsEveryField) {
    auto style = PStyle::CreateStyleFor("Cochin", 15, PColor::BrightRed(), true, true, true, -1, 3);
    EXPECT_EQ(style->fontName, "Cochin");
    EXPECT_EQ(style->size, 15);
    EXPECT_EQ(style->Color(), PColor::BrightRed());
    EXPECT_TRUE(style->bold && style->italic && style->Strike());
    EXPECT_EQ(style->alignment, -1);
    EXPECT_EQ(style->leading, 3);
    auto helvetica = PStyle::Helvetica(9);
    EXPECT_EQ(helvetica->fontName, "HelveticaNeue");
    EXPECT_EQ(helvetica->size, 9);
    EXPECT_EQ(helvetica->Color(), PColor::Black());
    EXPECT_FALSE(helvetica->bold || helvetica->italic || helvetica->Strike());
}

// The multiple is (size + leading) / size: 12 with leading 6 gives 18 / 12 = 1.5, and 10 with
// leading -2 gives 8 / 10 = 0.8. Paragraph spacing depends on size alone, so both styles of size
// 12 get 6.
TEST(PStyleTest, LineHeightMultipleAddsTheLeading) {
    struct Case {
        double size, leading, multiple;
    } cases[] = {{12, 0, 1}, {12, 6, 1.5}, {10, -2, 0.8}};
    for (const auto& c : cases) {
        auto style =
            PStyle::CreateStyleFor("HelveticaNeue", c.size, PColor(), false, false, false, 0, c.leading);
        PStyle::TextAttributes attributes = style->CoreText();
        EXPECT_DOUBLE_EQ(attributes.lineHeightMultiple, c.multiple) << c.size << " " << c.leading;
        EXPECT_DOUBLE_EQ(attributes.paragraphSpacing, c.size / 2);
    }
}

// Just -1 and 1 have a meaning of their own; the out-of-range codes 2 and -2 fall back to left, as
// 0 does.
TEST(PStyleTest, AlignmentCodes) {
    struct Case {
        int code;
        PangoAlignment alignment;
    } cases[] = {{-1, PANGO_ALIGN_RIGHT},
                 {1, PANGO_ALIGN_CENTER},
                 {0, PANGO_ALIGN_LEFT},
                 {2, PANGO_ALIGN_LEFT},
                 {-2, PANGO_ALIGN_LEFT}};
    for (const auto& c : cases) {
        auto style = PStyle::CreateStyleFor("HelveticaNeue", 12, PColor(), false, false, false, c.code, 0);
        EXPECT_EQ(style->CoreText().alignment, c.alignment) << c.code;
    }
}

TEST(PStyleTest, ColourAndSizeReachTheAttributes) {
    auto style = PStyle::CreateStyleFor("Cochin", 17, PColor::BrightBlue(), false, false, false, 0, 0);
    PStyle::TextAttributes attributes = style->CoreText();
    EXPECT_EQ(attributes.color, PColor::BrightBlue());
    EXPECT_EQ(Family(attributes), "Cochin");
    // Pango counts font sizes in units of 1/PANGO_SCALE, so 17 is stored as 17 * 1024 = 17408.
    EXPECT_EQ(pango_font_description_get_size(attributes.font.get()), 17 * PANGO_SCALE);
}

TEST(PStyleTest, MissingFacesFollowTheirOwnRules) {
    // A missing bold is dropped; a missing italic comes from the fallback family.
    struct Case {
        // The expected results depend on which faces the installed families have, so the test
        // needs these fonts on the machine.
        const char* name;
        bool bold, italic;
        const char* family;
        PangoWeight weight;
        PangoStyle style;
    } cases[] = {
        {"Nimbus Roman", true, true, "Nimbus Roman", PANGO_WEIGHT_BOLD, PANGO_STYLE_ITALIC},
        {"Z003", true, false, "Z003", PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL},
        {"DejaVu Math TeX Gyre", false, true, "HelveticaNeue", PANGO_WEIGHT_NORMAL, PANGO_STYLE_ITALIC},
        {"DejaVu Math TeX Gyre", true, true, "HelveticaNeue", PANGO_WEIGHT_BOLD, PANGO_STYLE_ITALIC},
        {"Z003", true, true, "HelveticaNeue", PANGO_WEIGHT_BOLD, PANGO_STYLE_ITALIC},
    };
    // The italic decides first. Z003 asked for bold alone stays Z003 at normal weight, but asked
    // for bold and italic it moves to HelveticaNeue, which then supplies the bold too.
    for (const auto& c : cases) {
        auto style = PStyle::CreateStyleFor(c.name, 12, PColor(), c.bold, c.italic, false, 0, 0);
        PStyle::TextAttributes attributes = style->CoreText();
        EXPECT_EQ(Family(attributes), c.family) << c.name << c.bold << c.italic;
        EXPECT_EQ(pango_font_description_get_weight(attributes.font.get()), c.weight) << c.name << c.bold;
        EXPECT_EQ(pango_font_description_get_style(attributes.font.get()), c.style) << c.name << c.italic;
    }
}

TEST(PStyleTest, LinkStyleIsSharedPerSizeAndColour) {
    // The pointer is shared with later callers that ask for the same size and colour, so it isn't
    // the caller's to delete or change.
    PStyle* first = PStyle::LinkStyle(11, PColor::Black());
    EXPECT_EQ(PStyle::LinkStyle(11, PColor::Black()), first);
    EXPECT_EQ(first->fontName, "HelveticaNeue");
    EXPECT_EQ(first->size, 11);
    PStyle* bigger = PStyle::LinkStyle(12, PColor::Black());
    EXPECT_EQ(bigger->size, 12);
    EXPECT_EQ(PStyle::LinkStyle(12, PColor::Black()), bigger);
    // The size matches the style made just before and only the alpha differs, so a lookup that
    // ignored alpha would return the opaque style.
    PColor faded = PColor::Black();
    faded.SetAlpha(0.5);
    PStyle* fadedStyle = PStyle::LinkStyle(12, faded);
    EXPECT_EQ(fadedStyle->Color(), faded);
    EXPECT_EQ(fadedStyle->size, 12);
}

}  // namespace
}  // namespace weft
