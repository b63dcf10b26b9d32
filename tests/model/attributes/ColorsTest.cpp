/*
 * Exercises a table of named colours from lookup to display. A fixture seeds a small table and
 * feeds it text, checking how leading modifier words, exact names and colour notations are
 * resolved. Further tests send a table through the XML writer and reader, build menus from it, and
 * inspect the pixels of its swatches. The last test reaches the table through a document, the
 * route by which colour values find their names.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/menus/SMenu.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "model/attributes/Colors.h"
#include "model/document/Hypertext.h"
#include "model/values/Value.h"

namespace weft {
namespace {

// Hue is in degrees, saturation and value are percentages, so pure red is 0, 100, 100.
struct HSVCase {
    std::string text;
    double h, s, v;
};

// Each test gets a freshly seeded table, so entries it replaces or deletes do not leak into the
// next one.
class NamedColours : public ::testing::Test {
protected:
    NamedColours() {
        table.Add("red", PColor(0xffff, 0, 0));
        // A red at half value shows what a modifier does to brightness as well as saturation;
        // plain red is already at 100 and cannot show a rise.
        table.Add("dim red", PColor::HSV(0, 100, 50));
        table.Add("green", PColor(0, 0xffff, 0));
    }

    // The tolerance absorbs rounding in the colour components. It does not wrap the hue: 359.9
    // would fail against an expected 0, although the two are neighbours.
    static void ExpectHSV(PColor const& colour, HSVCase const& c) {
        double h, s, v;
        colour.ToHSV(h, s, v);
        EXPECT_NEAR(h, c.h, 0.5) << c.text;
        EXPECT_NEAR(s, c.s, 0.5) << c.text;
        EXPECT_NEAR(v, c.v, 0.5) << c.text;
    }

    Colors table;
};

TEST_F(NamedColours, ModifierWordsDeriveFromTheNamedColour) {
    // The dark family divides the value by 1.5, 2.5 or 3.5, and the light family divides the
    // saturation by 2, 3 or 4. The hue shifts wrap, so ten degrees below red is 350. "pale" sets
    // saturation to 10 and lifts a value of 50 to 90, yet leaves 100 alone. Modifiers compound:
    // darker gives 40, then dark gives 40 / 1.5, about 26.7.
    HSVCase const cases[] = {
        {"red", 0, 100, 100},           {"dark red", 0, 100, 100 / 1.5},
        {"darker red", 0, 100, 40},     {"darkest red", 0, 100, 100 / 3.5},
        {"light red", 0, 50, 100},      {"lighter red", 0, 100.0 / 3, 100},
        {"lightest red", 0, 25, 100},   {"muted red", 0, 25, 100},
        {"cooler red", 10, 100, 100},   {"warmer red", 350, 100, 100},
        {"pale red", 0, 10, 100},       {"pale dim red", 0, 10, 90},
        {"darker  \t red", 0, 100, 40}, {"dark darker red", 0, 100, 40 / 1.5},
    };
    for (auto const& c : cases) ExpectHSV(table.TranslateColor(c.text), c);
}

TEST_F(NamedColours, RulesApplyInTheirOrder) {
    // Multiplying by 257 repeats a byte in both halves of a 16-bit component, so 2 * 257 is
    // 0x0202. These values are far from any darkened green, so a wrong precedence would show.
    table.Add("darker green", PColor(1 * 257, 2 * 257, 3 * 257));
    struct Case {
        std::string text;
        PColor expected;
    } const cases[] = {
        {"darker green", PColor(1 * 257, 2 * 257, 3 * 257)},  // an entry wins over its modified base
        {"#00ff00", PColor(0, 0xffff, 0)},
        {"Red", PColor::BadColor()},  // names are exact
        {"nothing", PColor::BadColor()},
        {"very red", PColor(0xffff, 0, 0)},  // an unknown first word changes nothing
        {"hsv(0,100,100)", PColor(0xffff, 0, 0)},
        {"darker nothing", Colors::Darker(PColor::BadColor(), 2)},
        {"", PColor::BadColor()},
    };
    // A modifier is applied even when its base name is unknown, which is why "darker nothing" is
    // compared with the darkened bad colour and not with the bad colour itself.
    for (auto const& c : cases) EXPECT_EQ(table.TranslateColor(c.text), c.expected) << c.text;
    EXPECT_EQ(table.Get("red"), table.TranslateColor("red"));
    EXPECT_EQ(Colors::GetColorModifier("lightest warm gray"), "lightest");
    // "warmer" is a modifier but "warm" is not, so this name has to stay whole.
    EXPECT_EQ(Colors::GetColorModifier("warm gray"), "");
}

// Colour text comes from documents, so a long run of modifier words must neither recurse
// once per word nor rebuild the rest of the text for every word.
TEST_F(NamedColours, ManyModifierWordsAreTranslatedInOnePass) {
    std::string text;
    // Each word cuts the saturation to a third, so after about eleven words what is left is below
    // one step of a 16-bit component and the result is plain white.
    for (int i = 0; i < 200000; ++i) text += "lighter ";
    EXPECT_EQ(table.TranslateColor(text + "red"), PColor(0xffff, 0xffff, 0xffff));
}

TEST_F(NamedColours, EntriesAreAddedReplacedAndDeleted) {
    PColor seeThrough(0x1111, 0x2222, 0x3333, 0.25);
    // Adding under an existing name replaces the entry, so one deletion is enough to remove it and
    // the second one reports false.
    table.Add("red", seeThrough);
    EXPECT_EQ(table.Get("red"), PColor(0x1111, 0x2222, 0x3333));  // opaque
    EXPECT_TRUE(table.Has("red"));
    EXPECT_TRUE(table.Delete("red"));
    EXPECT_FALSE(table.Delete("red"));
    EXPECT_FALSE(table.Has("red"));

    // This table is one shared object, as the address comparison at the end confirms. Both ways of
    // adding must leave it empty, or an entry added by one caller would appear for the others.
    Colors& none = Colors::NoColors();
    none.Add("red", PColor(0xffff, 0, 0));
    XMLItem element("color", nullptr);
    element.Set("name", "blue");
    element.Set("color", "#0000ff");
    none.Add(&element);
    EXPECT_TRUE(none.Entries().empty());
    EXPECT_FALSE(none.Delete("red"));
    EXPECT_EQ(&Colors::NoColors(), &none);
}

TEST(ColorsSection, IsWrittenExactlyInByteOrder) {
    Colors table;
    table.Add("normal", PColor(0x6e6e, 0x6a6a, 0x6464));
    table.Add("apple", PColor(0xffff, 0x8080, 0));
    // Capital Z sorts before lower-case a by byte value. Each component is written as its high
    // byte, so 0x1234, 0xabcd, 0x0001 become 12, ab and 00.
    table.Add("Zed", PColor(0x1234, 0xabcd, 0x0001));
    table.Add("say \"hi\" & <bye>", PColor());
    XMLWriter writer;
    table.ToXML(writer);
    EXPECT_EQ(writer.Result(),
              "<colors >\n"
              "<color name=\"Zed\" color=\"#12ab00\"  />\n"
              "<color name=\"apple\" color=\"#ff8000\"  />\n"
              "<color name=\"normal\" color=\"#6e6a64\"  />\n"
              "<color name=\"say &quot;hi&quot; &amp; &lt;bye&gt;\" color=\"#000000\"  />\n"
              "</colors>\n");

    // An empty table still writes its opening and closing tags.
    XMLWriter empty;
    Colors().ToXML(empty);
    EXPECT_EQ(empty.Result(), "<colors >\n</colors>\n");
}

// The trip is lossless just for components whose two bytes are equal, since one byte of each is
// stored: 0x12ff is written as 12 and read back as 0x1212. Quotes, ampersands and non-ASCII names
// must come back unchanged.
TEST(ColorsSection, ReadsBackWhatWasWritten) {
    Colors table;
    table.Add("say \"hi\" & bye", PColor(0x1212, 0x3434, 0x5656));
    table.Add("caf\xc3\xa9", PColor(0xffff, 0, 0x8080));
    table.Add("high bytes only", PColor(0x12ff, 0x3400, 0x56aa));
    XMLWriter writer;
    table.ToXML(writer);

    XMLReader reader;
    ASSERT_TRUE(reader.Parse(writer.Result()));
    Colors copy;
    for (XMLItem* item = reader.GetRoot()->Son(); item != nullptr; item = item->Brother()) copy.Add(item);
    EXPECT_EQ(copy.Get("say \"hi\" & bye"), PColor(0x1212, 0x3434, 0x5656));
    EXPECT_EQ(copy.Get("caf\xc3\xa9"), PColor(0xffff, 0, 0x8080));
    EXPECT_EQ(copy.Get("high bytes only"), PColor(0x1212, 0x3434, 0x5656));  // each byte read as p × 257
    EXPECT_EQ(copy.Entries().size(), 3u);
}

// An entry whose colour text cannot be resolved does not stop the reading; looking it up gives the
// bad colour.
TEST(ColorsSection, AnUnreadableColourIsKeptAsTheBadColour) {
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(std::string("<colors><color name=\"odd\" color=\"no such\" /></colors>")));
    Colors table;
    table.Add(reader.GetRoot()->Son());
    EXPECT_EQ(table.Get("odd"), PColor::BadColor());
}

TEST(ColorMenus, ListEveryEntryButNormalWithItsSwatch) {
    Colors table;
    table.Add("normal", PColor(0x6e6e, 0x6a6a, 0x6464));
    table.Add("red", PColor(0xffff, 0, 0));
    SMenu menu;
    // Building the full menu discards earlier items. The four expected ones are "normal",
    // "custom", a separator and "red".
    menu.Add("left over");
    table.BuildMenu(menu);
    ASSERT_EQ(menu.GetCount(), 4);
    EXPECT_EQ(menu.GetString(0), "normal");
    EXPECT_EQ(menu.GetString(1), "custom");
    EXPECT_TRUE(menu.GetPopup()->GetMenu().Item(2)->separator);
    EXPECT_EQ(menu.GetString(3), "red");
    EXPECT_NE(menu.GetPopup()->GetMenu().Item(3)->icon, nullptr);

    // This variant does not empty the menu first; if it did, one item would remain, as in the
    // fresh menu below.
    table.BuildMenuOnlyColors(menu);
    EXPECT_EQ(menu.GetCount(), 4);  // "red" again replaces the item of that title
    SMenu only;
    table.BuildMenuOnlyColors(only);
    ASSERT_EQ(only.GetCount(), 1);
    EXPECT_EQ(only.GetString(0), "red");
}

// The pixel at (x, y) as 0xAARRGGBB.
uint32_t Pixel(cairo_surface_t* image, int x, int y) {
    // Cairo may hold pending drawing, so the surface must be flushed before its memory is read.
    // Rows are a stride apart in bytes, which can exceed the width times four. The coordinates are
    // not checked and must lie inside the image.
    cairo_surface_flush(image);
    auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<uint32_t const*>(row)[x];
}

TEST(ColorSwatch, IsARingedDotOfTheColour) {
    Colors table;
    table.Add("red", PColor(0xffff, 0, 0));
    CairoSurfaceOwner red = table.ColorSwatch("red");
    ASSERT_EQ(cairo_image_surface_get_width(red.get()), 16);
    ASSERT_EQ(cairo_image_surface_get_height(red.get()), 16);
    EXPECT_EQ(Pixel(red.get(), 8, 8), 0xffff0000u);
    EXPECT_EQ(Pixel(red.get(), 0, 0), 0u);   // outside the dot
    // Cairo stores colours multiplied by their alpha, so a partly covered pixel has zero colour
    // bits when the line is black; a red line would leave some red here.
    uint32_t ring = Pixel(red.get(), 2, 8);  // the outer half of the ring's line
    EXPECT_NE(ring >> 24, 0u);
    EXPECT_EQ(ring & 0x00ffffffu, 0u);  // black

    // "transparent" leaves the middle empty but still draws the same ring.
    CairoSurfaceOwner clear = table.ColorSwatch("transparent");
    EXPECT_EQ(Pixel(clear.get(), 8, 8), 0u);
    EXPECT_EQ(Pixel(clear.get(), 2, 8), ring);
}

TEST(DocumentColours, TranslateThroughTheDocumentsTable) {
    Hypertext document;
    ASSERT_NE(document.GetColorTable(), nullptr);
    document.GetColorTable()->Add("sea", PColor(0, 0x8080, 0xffff));
    EXPECT_EQ(document.TranslateColor("sea"), PColor(0, 0x8080, 0xffff));
    // The value is made from the words alone and is given the document at export, so that is where
    // "sea" can be found and darkened.
    EXPECT_EQ(Value::ForColor("darker sea")->AsExportString("", &document),
              Colors::Darker(PColor(0, 0x8080, 0xffff), 2).AsString());
}

}  // namespace
}  // namespace weft
