/*
 * Checks which font family Pango really loads for each requested name, so that a changed font
 * setup shows up as a failed test instead of different text layout. Each name and its expected
 * substitute form one parameterized test.
 */
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>

namespace {

// The family Pango actually loads for a requested one, through the pinned map.
std::string LoadedFamily(const char* requested) {
    // The default map belongs to Pango and is not released here, unlike the objects created below.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    std::unique_ptr<PangoContext, decltype(&g_object_unref)> context(pango_font_map_create_context(map),
                                                                     g_object_unref);
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> wanted(
        pango_font_description_from_string(requested), pango_font_description_free);
    // Parsing can take trailing words of a name for a style or size, so the family is set again to
    // the whole requested string.
    pango_font_description_set_family(wanted.get(), requested);
    pango_font_description_set_size(wanted.get(), 10 * PANGO_SCALE);
    std::unique_ptr<PangoFont, decltype(&g_object_unref)> font(
        pango_context_load_font(context.get(), wanted.get()), g_object_unref);
    if (!font) return {};
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> loaded(
        pango_font_describe(font.get()), pango_font_description_free);
    // The family string belongs to the description, so it is copied into the result before the
    // description is freed.
    return pango_font_description_get_family(loaded.get());
}

struct PinnedFont {
    const char* requested;
    const char* expected;
};

void PrintTo(const PinnedFont& font, std::ostream* out) {
    *out << font.requested;
}

class FontsPinned : public ::testing::TestWithParam<PinnedFont> {};

TEST_P(FontsPinned, ResolveToTheMappedFreeFont) {
    EXPECT_EQ(LoadedFamily(GetParam().requested), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    DocumentFonts, FontsPinned,
    ::testing::Values(PinnedFont{"HelveticaNeue", "Nimbus Sans"}, PinnedFont{"Helvetica", "Nimbus Sans"},
                      PinnedFont{"Andale Mono", "DejaVu Sans Mono"}, PinnedFont{"Cochin", "C059"},
                      PinnedFont{"HoeflerText-Regular", "P052"}, PinnedFont{"SketchnoteText", "URW Gothic"},
                      PinnedFont{"SketchnoteSquare", "URW Gothic"}),
    [](const auto& info) {
        std::string name = info.param.requested;
        // GoogleTest accepts only letters, digits and underscores in these names, so
        // "HoeflerText-Regular" becomes "HoeflerTextRegular". The shortened names must still
        // differ from one another.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

}  // namespace
