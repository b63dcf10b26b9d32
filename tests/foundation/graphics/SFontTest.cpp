/*
 * Follows a font from the name, size and style a caller sets, through its resolved Pango
 * description, to the widths and heights measured with it. Later tests check the key built from
 * those three values and the cache that lets equal fonts share one description. Expected families
 * and widths depend on the pinned font configuration, so a different set of installed fonts would
 * change the results. Identity is checked by comparing description pointers, not contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/graphics/FontFaces.h"
#include "foundation/graphics/KlxFontCache.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"

namespace weft {
namespace {

// Returns a std::string so that expectations compare the text and not two char pointers. The
// description must have a family set, because Pango returns null for an unset one and a string
// can't be built from null.
std::string Family(const PangoFontDescription* font) {
    return pango_font_description_get_family(font);
}

TEST(SFontTest, DefaultsToTenPointPlainHelveticaNeue) {
    SFont font;
    EXPECT_EQ(font.Name(), "HelveticaNeue");
    EXPECT_EQ(font.GetSize(), 10);
    EXPECT_EQ(font.GetStyle(), 0);
    EXPECT_FALSE(font.IsBold());
    EXPECT_FALSE(font.IsItalic());
    SFont named("Cochin");
    EXPECT_EQ(named.GetSize(), 10);
    EXPECT_EQ(named.GetStyle(), 0);
}

TEST(SFontTest, StyleBitsAreBoldAndItalic) {
    SFont font;
    font.SetStyle(3);
    EXPECT_TRUE(font.IsBold());
    EXPECT_TRUE(font.IsItalic());
    font.Plain();
    EXPECT_EQ(font.GetStyle(), 0);
    font.Italic();
    EXPECT_EQ(font.GetStyle(), 2);
    font.Bold();
    EXPECT_EQ(font.GetStyle(), 3);
}

// 12.3 has no exact binary form. The nearest float, widened back to double, is 12.300000190734863,
// so exact equality holds for that value and fails for the double 12.3.
TEST(SFontTest, SizeIsKeptInSinglePrecision) {
    SFont font;
    font.SetSize(12.3);
    EXPECT_EQ(font.GetSize(), 12.300000190734863);
    EXPECT_NE(font.GetSize(), 12.3);
}

TEST(SFontTest, ResolvesThroughThePinnedFonts) {
    SFont font;
    const PangoFontDescription* description = font.AsNSFont();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(Family(description), "HelveticaNeue");
    EXPECT_EQ(pango_font_description_get_size(description), 10 * PANGO_SCALE);
    // An absolute size is in device units, so Pango doesn't scale it by the resolution as it would
    // a size in points.
    EXPECT_TRUE(pango_font_description_get_size_is_absolute(description));
    EXPECT_EQ(font.AsNSFont(), description);  // kept
    // The pinned configuration maps the name to a free font with Helvetica's metrics.
    PangoContextPtr context = NewTextContext();
    PangoFontPtr loaded(pango_context_load_font(context.get(), description));
    ASSERT_NE(loaded, nullptr);
    PangoFontDescriptionPtr actual(pango_font_describe(loaded.get()));
    EXPECT_EQ(Family(actual.get()), "Nimbus Sans");
}

// A name that can't supply the requested face resolves to HelveticaNeue, but the weight and slant
// asked for stay in the description. Z003 in bold, for instance, becomes HelveticaNeue with bold
// weight. Plain Z003 keeps its own family even though its face is italic, and is still described
// as normal style.
TEST(SFontTest, MissingFacesAndUnknownNamesFallBackToHelveticaNeue) {
    struct Case {
        const char* name;
        int style;
        const char* family;
    } cases[] = {
        {"Nimbus Roman", SFont::kBold, "Nimbus Roman"},
        {"Nimbus Roman", SFont::kBold | SFont::kItalic, "Nimbus Roman"},
        {"Andale Mono", SFont::kItalic, "Andale Mono"},  // an alias whose target has the face
        {"Z003", SFont::kPlain, "Z003"},                 // its only face is italic
        {"Z003", SFont::kBold, "HelveticaNeue"},
        {"DejaVu Math TeX Gyre", SFont::kItalic, "HelveticaNeue"},
        {"No Such Font", SFont::kPlain, "HelveticaNeue"},
        {"No Such Font", SFont::kBold | SFont::kItalic, "HelveticaNeue"},
    };
    for (const auto& c : cases) {
        SFont font(c.name, 14);
        font.SetStyle(c.style);
        const PangoFontDescription* description = font.AsNSFont();
        EXPECT_EQ(Family(description), c.family) << c.name << " " << c.style;
        EXPECT_EQ(pango_font_description_get_size(description), 14 * PANGO_SCALE) << c.name;
        EXPECT_EQ(pango_font_description_get_weight(description),
                  (c.style & SFont::kBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL)
            << c.name << " " << c.style;
        EXPECT_EQ(pango_font_description_get_style(description),
                  (c.style & SFont::kItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL)
            << c.name << " " << c.style;
        // The fallback shows up only in the description; the font still reports the name it was
        // given.
        EXPECT_EQ(font.Name(), c.name);
    }
}

// AsNSFont is called before each change so that a resolved description already exists. A setter
// that kept the old one would then return a stale weight or size here.
TEST(SFontTest, ChangesDropThePlatformFont) {
    SFont font("Nimbus Roman", 12);
    EXPECT_EQ(pango_font_description_get_weight(font.AsNSFont()), PANGO_WEIGHT_NORMAL);
    font.Bold();
    EXPECT_EQ(pango_font_description_get_weight(font.AsNSFont()), PANGO_WEIGHT_BOLD);
    font.SetSize(20);
    EXPECT_EQ(pango_font_description_get_size(font.AsNSFont()), 20 * PANGO_SCALE);
    float ascent20 = font.Ascent();
    font.SetSize(10);
    // Ascent scales linearly with size, so going from 20 to 10 must halve it. An ascent remembered
    // from size 20 would fail.
    EXPECT_NEAR(font.Ascent(), ascent20 / 2, 0.01);
}

// Three routes to the same description pointer are tried: copy construction, assignment, and a
// separate font built with equal name, size and style.
TEST(SFontTest, CopiesAndFontsOfTheSameNameSizeAndStyleShareOnePlatformFont) {
    SFont font("Cochin", 13);
    font.Italic();
    const PangoFontDescription* resolved = font.AsNSFont();
    SFont copy(font);
    EXPECT_EQ(copy.Name(), "Cochin");
    EXPECT_EQ(copy.GetSize(), 13);
    EXPECT_TRUE(copy.IsItalic());
    EXPECT_EQ(copy.AsNSFont(), resolved);
    SFont assigned;
    assigned = font;
    EXPECT_EQ(assigned.AsNSFont(), resolved);
    SFont same("Cochin", 13);
    same.Italic();
    EXPECT_EQ(same.AsNSFont(), resolved);
    // Changing a copy leaves the font it came from alone.
    copy.Bold();
    // The copy now has both bold and italic, so it resolves to another description, while the
    // original keeps its normal weight.
    EXPECT_NE(copy.AsNSFont(), resolved);
    EXPECT_EQ(pango_font_description_get_weight(font.AsNSFont()), PANGO_WEIGHT_NORMAL);
}

TEST(SFontTest, MeasuresTheSameOnAnyThread) {
    SFont font("Nimbus Roman", 15);
    double width = 0, height = 0;
    float ascent = 0;
    // The worker builds its own font and writes to locals captured by reference. They may be read
    // only after join, which orders those writes before the comparisons below.
    std::thread worker([&] {
        SFont there("Nimbus Roman", 15);
        width = there.Width("Hello Hello", SRect());
        height = there.NeededHeight("Hello Hello Hello", SRect(0, 0, 40, 10));
        ascent = there.Ascent();
    });
    worker.join();
    // Exact equality is intended: the same font and text must give identical numbers on both
    // threads, with no rounding allowance.
    EXPECT_EQ(width, font.Width("Hello Hello", SRect()));
    EXPECT_EQ(height, font.NeededHeight("Hello Hello Hello", SRect(0, 0, 40, 10)));
    EXPECT_EQ(ascent, font.Ascent());
}

TEST(SFontTest, LineMeasuresComeFromTheFont) {
    SFont font;
    EXPECT_GT(font.Ascent(), 5);
    EXPECT_GT(font.Descent(), 1);  // positive, below the baseline
    EXPECT_GE(font.Leading(), 0);
    EXPECT_FLOAT_EQ(font.LineHeight(), font.Ascent() + font.Descent() + font.Leading());
    SFont twice("HelveticaNeue", 20);
    EXPECT_NEAR(twice.LineHeight(), 2 * font.LineHeight(), 0.01);
}

TEST(SFontTest, WidthsHaveHelveticaMetrics) {
    // Helvetica advances per 1000 units: H 722, capital E acute 667.
    SFont font;
    EXPECT_NEAR(font.Width("HHHH", SRect(0, 0, 10, 10)), 28.88, 0.01);
    // C3 89 is the UTF-8 form of E acute. The hex escape ends at the H because H isn't a hex
    // digit; a following letter from A to F would be swallowed into it.
    EXPECT_NEAR(font.Width("H\xC3\x89H", SRect(0, 0, 10, 10)), 21.11, 0.01);
    // Bytes that are not UTF-8 are Mac Roman: E9 is a capital E grave, as wide as E acute.
    EXPECT_NEAR(font.Width("H\xE9H", SRect(0, 0, 10, 10)), 21.11, 0.01);
    SFont bigger("HelveticaNeue", 20);
    EXPECT_NEAR(bigger.Width("HHHH", SRect()), 57.76, 0.01);
    EXPECT_EQ(font.Width("", SRect(0, 0, 100, 100)), 0);
}

// Lines split at the newlines and the longest one decides: HHHH gives 28.88, whatever the order of
// the lines.
TEST(SFontTest, WidthIsTheWidestLine) {
    SFont font;
    EXPECT_NEAR(font.Width("HH\nHHHH\nHHH", SRect()), 28.88, 0.01);
    // The rectangle's own width sets no limit.
    EXPECT_GT(font.Width("Hello Hello Hello Hello Hello", SRect(0, 0, 20, 20)), 120);
}

TEST(SFontTest, NeededHeightCountsWrappedLines) {
    SFont font;
    double line = font.LineHeight();
    EXPECT_NEAR(font.NeededHeight("Hello", SRect(0, 0, 200, 10)), line, 0.01);
    EXPECT_NEAR(font.NeededHeight("Hello Hello Hello", SRect(0, 0, 200, 10)), line, 0.01);
    // Hello is about 22.8 wide at size 10, so one word fits in 30 but two with a space, about 48,
    // don't. Each word takes its own line, giving three.
    EXPECT_NEAR(font.NeededHeight("Hello Hello Hello", SRect(0, 0, 30, 10)), 3 * line, 0.01);
    EXPECT_NEAR(font.NeededHeight("Hello\nHello", SRect(0, 0, 200, 10)), 2 * line, 0.01);
    EXPECT_EQ(font.NeededHeight("", SRect(0, 0, 200, 10)), 0);
}

TEST(SFontTest, NeededHeightWrapsAtTheWholeNumberWidth) {
    SFont font;
    // 28.88 wide: fits in 28.5 widened outwards to 29, not in 28.
    EXPECT_NEAR(font.NeededHeight("HHHH", SRect(0.5, 0, 29, 10)), font.LineHeight(), 0.01);
    // HHHH has no space to break at, yet a width of 28 still pushes part of it onto another line,
    // so the height passes one and a half lines.
    EXPECT_GT(font.NeededHeight("HHHH", SRect(0, 0, 28, 10)), font.LineHeight() * 1.5);
}

TEST(KlxFontDescriptorTest, EqualFontsGiveEqualKeys) {
    SFont a("Cochin", 12);
    SFont b("Cochin", 12);
    EXPECT_TRUE(KlxFontDescriptor(a) == KlxFontDescriptor(b));
    // Equal keys must hash alike or a hashed lookup would miss them. Unequal keys get no hash
    // check, since collisions are allowed.
    EXPECT_EQ(KlxFontDescriptor(a).hash(), KlxFontDescriptor(b).hash());
    b.Bold();
    EXPECT_FALSE(KlxFontDescriptor(a) == KlxFontDescriptor(b));
    // Each entry differs from Cochin 12 in one respect: a whole size step, the case of the name,
    // or half a unit of size. The key must therefore compare names case-sensitively and keep
    // fractional sizes.
    struct Case {
        SFont other;
    } differing[] = {{SFont("Cochin", 13)}, {SFont("cochin", 12)}, {SFont("Cochin", 12.5f)}};
    for (const auto& c : differing) EXPECT_FALSE(KlxFontDescriptor(a) == KlxFontDescriptor(c.other));
}

// The cache is filled with sizes 1 up to kCountLimit, size 1 is then read, and one more font is
// added. Because the read counts as use, size 2 is the one dropped. The limit must stay below 500,
// or that extra size would already be present.
TEST(KlxFontCacheTest, KeepsTheFontsUsedMostRecentlyUpToItsLimit) {
    KlxFontCache cache;
    auto resolved = [](double size) {
        return std::make_shared<const ResolvedFont>(DescribeFont("Nimbus Sans", size, false, false));
    };
    auto sized = [](double size) { return SFont("Nimbus Sans", static_cast<float>(size)); };
    EXPECT_EQ(cache.getFont(sized(1)), nullptr);
    // Holding the fonts here keeps their addresses unique while the cache drops entries, so
    // pointer comparison stays meaningful. Size n is at index n - 1.
    std::vector<std::shared_ptr<const ResolvedFont>> fonts;
    for (std::size_t i = 1; i <= KlxFontCache::kCountLimit; ++i) {
        fonts.push_back(resolved(i));
        cache.setFont(fonts.back(), sized(i));
    }
    EXPECT_EQ(cache.getFont(sized(1)), fonts[0]);  // now the most recent
    cache.setFont(resolved(500), sized(500));      // drops size 2, the least recent
    EXPECT_EQ(cache.getFont(sized(2)), nullptr);
    EXPECT_EQ(cache.getFont(sized(1)), fonts[0]);
    EXPECT_EQ(cache.getFont(sized(3)), fonts[2]);
    EXPECT_NE(cache.getFont(sized(500)), nullptr);
    SFont bold = sized(3);
    bold.Bold();
    // Plain size 3 is present, so this miss comes from the style alone.
    EXPECT_EQ(cache.getFont(bold), nullptr);
}

TEST(KlxFontCacheTest, TheSharedCacheHoldsWhatFontsResolved) {
    SFont font("Nimbus Mono PS", 17);
    const PangoFontDescription* resolved = font.AsNSFont();
    // Looks up the cache that SFont itself uses, with the font as the key. It must hold the very
    // description that AsNSFont returned.
    auto cached = SFont::fontCache.getFont(font);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->Description(), resolved);
}

}  // namespace
}  // namespace weft
