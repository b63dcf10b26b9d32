/*
 * Checks how the entries of a colour scheme are spread over a document's colour table, settings
 * and attribute defaults. Apply wraps the entries in a root element and parses them with a
 * VeskaColorReader, which reaches the document through the Colorful interface. SchemeTarget
 * implements that interface with plain members, so the tests read the results straight from them.
 */
#include <gtest/gtest.h>

#include <map>

#include "formats/settings/Prefs.h"
#include "model/attributes/Colors.h"
#include "model/attributes/VeskaColorReader.h"
#include "tests/formats/keyring/FakeKeyring.h"

namespace weft {
namespace {

// A document's colour side: its colour table, settings and attribute defaults.
class SchemeTarget : public Colorful {
public:
    Colors* GetColorTable() override { return &colors; }
    PColor TranslateColor(std::string const& text) const override { return colors.TranslateColor(text); }
    // Records the text as it arrives, so a test sees exactly what the reader passed on.
    void SetDefaultValue(std::string const& name, std::string const& text) override { defaults[name] = text; }
    ChangeableSettings* GetChangeableSettings() override { return &prefs; }

    Colors colors;
    Prefs prefs{nullptr, std::make_shared<test::FakeKeyring>()};
    std::map<std::string, std::string> defaults;
};

// XML allows a single root element, so the loose entries need one around them. The result tells
// whether parsing succeeded, not whether each entry was known: the unknown element in the first
// test still gives true.
bool Apply(SchemeTarget& target, std::string const& entries) {
    VeskaColorReader reader(&target);
    return reader.Parse("<scheme>" + entries + "</scheme>");
}

TEST(ColorScheme, EntriesSetColoursSettingsAndDefaults) {
    SchemeTarget target;
    ASSERT_TRUE(Apply(
        target,
        R"(<color name="sea" color="#0080ff" />)"
        "<mapfont>  Gentium Plus </mapfont><textfont>Serif</textfont>"
        "<mapfontsize>14</mapfontsize><textsize>18</textsize><paragraphspacing>12</paragraphspacing>"
        "<mapbackgroundcolor> sea </mapbackgroundcolor><mapbackgroundcolor2>#102030</mapbackgroundcolor2>"
        "<mapbackgroundpattern> grid </mapbackgroundpattern>"
        "<mapbackgroundfill> paper </mapbackgroundfill>"
        R"(<default attribute="Color"> sea </default><unknown>1</unknown>)"));
    Prefs const& prefs = target.prefs;
    // Eight-bit parts are widened by repeating the byte, so 80 becomes 8080 and ff becomes ffff.
    EXPECT_EQ(target.colors.Get("sea"), PColor(0x0000, 0x8080, 0xffff));
    EXPECT_EQ(prefs.GetString("MapFont"), "Gentium Plus");
    EXPECT_EQ(prefs.GetString("TextFont"), "Serif");
    EXPECT_EQ(prefs.GetMapLabelSize(), 14);
    EXPECT_EQ(prefs.GetTextSize(), 18);
    EXPECT_EQ(prefs.GetParagraphSpacing(), 14);
    EXPECT_EQ(prefs.GetString("MapBackgroundColorString"), "sea");
    EXPECT_EQ(prefs.GetString("MapBackgroundColorString2"), "#102030");
    EXPECT_EQ(prefs.GetString("MapBackgroundPattern"), "grid");
    // The fill ends up among the attribute defaults, unlike the pattern above, which is a setting.
    // Both lose their surrounding spaces.
    EXPECT_EQ(target.defaults["MapBackgroundFill"], "paper");
    EXPECT_EQ(target.defaults["Color"], "sea");
}

TEST(ColorScheme, ColoursAloneLeaveTheSettings) {
    SchemeTarget target;
    std::string before = target.prefs.GetString("MapFont");
    ASSERT_TRUE(Apply(target, R"(<color name="leaf" color="#00ff00" />)"));
    EXPECT_EQ(target.prefs.GetString("MapFont"), before);
    // No size was given, so this is the value a new Prefs starts with.
    EXPECT_EQ(target.prefs.GetTextSize(), 16);
    EXPECT_EQ(target.colors.Get("leaf"), PColor(0, 0xffff, 0));
}

}  // namespace
}  // namespace weft
