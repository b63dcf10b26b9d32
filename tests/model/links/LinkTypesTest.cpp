/*
 * Checks link types and the set that holds them by name: reading from elements, writing and
 * reading back, lookup, renaming, resetting, menu building and pruning. Read turns the text of one
 * element into a type, and the tests feed such types, or types built directly, into a local
 * LinkTypes. Only pruning needs a document, because its links decide which types count as used.
 */
#include <gtest/gtest.h>

#include "foundation/menus/SMenu.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "model/links/LinkTypes.h"
#include "tests/model/links/LinksFixture.h"

namespace weft {
namespace {

LinkType Read(std::string const& element) {
    XMLReader reader;
    EXPECT_TRUE(reader.Parse(element)) << reader.ErrorMessage();
    // The reader still owns the root, so the type has to be built from it before the reader is
    // destroyed on return.
    return LinkType(reader.GetRoot());
}

TEST(LinkType, ElementsFillWhatTheyLeaveOut) {
    // A missing label falls back to the name, but an explicit empty label stays empty. A missing
    // colour is black, and a colour with no colorString gives its own text, except that #000000
    // reads as "black". Both flags default to true, yet "*untitled" does not show its label even
    // with showLabel="1".
    struct Case {
        std::string element;
        std::string label;
        std::string colourString;
        bool visible;
        bool showLabel;
    } const cases[] = {
        {R"(<linkType name="x" />)", "x", "black", true, true},
        {R"(<linkType name="x" color="#000000" />)", "x", "black", true, true},
        {R"(<linkType name="x" label="" color="#ff8000" visible="0" />)", "", "#ff8000", false, true},
        {R"(<linkType name="*untitled" showLabel="1" colorString="red" />)", "*untitled", "red", true, false},
    };
    for (Case const& c : cases) {
        LinkType type = Read(c.element);
        EXPECT_EQ(type.Label(), c.label) << c.element;
        EXPECT_EQ(type.ColorString(), c.colourString) << c.element;
        EXPECT_EQ(type.Visible(), c.visible) << c.element;
        EXPECT_EQ(type.ShowLabel(), c.showLabel) << c.element;
        EXPECT_FALSE(type.Required()) << c.element;
    }
}

TEST(LinkTypes, WritingAndReadingKeepEveryType) {
    LinkTypes types;
    // The style is 8 + 128 = 136, which is not one of the translated codes and so survives as it
    // is.
    types.Add("same", "same", PColor(0xffff, 0, 0), "red", false, true, LinkStyle(8 | 128));
    types.Add(Read(R"(<linkType name="agree" label="agrees with" required="1" />)"));
    XMLWriter writer;
    types.ToXML(writer);
    std::string written = writer.Result();
    // The label equals the name and is left out of the element; reading fills it in again from the
    // name. The 16-bit channel 0xffff is written as ff.
    EXPECT_NE(written.find(R"(<linkType name="same" visible="0" showLabel="1" required="0" color="#ff0000" )"
                           R"(colorString="red" style="136" )"),
              std::string::npos)
        << written;
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(written)) << reader.ErrorMessage();
    LinkTypes again;
    // The types are children of one root element: Son gives the first and Brother the next, until
    // null.
    for (XMLItem* item = reader.GetRoot()->Son(); item != nullptr; item = item->Brother()) again.Add(item);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again.Get("same").Label(), "same");
    EXPECT_EQ(again.Get("same").Style().AsInt(), 136);
    EXPECT_EQ(again.Get("agree").Label(), "agrees with");
    EXPECT_TRUE(again.Get("agree").Required());
}

TEST(LinkTypes, GetStoresOnlyWhenAsked) {
    LinkTypes types;
    // With false, a name that is not in the set yields a visible black type labelled with that
    // name, and the set stays empty.
    LinkType looked = types.Get("x", false);
    EXPECT_EQ(looked.Label(), "x");
    EXPECT_EQ(looked.Color(), PColor(0, 0, 0));
    EXPECT_TRUE(looked.Visible());
    EXPECT_EQ(types.size(), 0u);
    types.Get("x", true);
    EXPECT_TRUE(types.Has("x"));
    // Asking for the label of a name not in the set gives an empty string, unlike Get, whose type
    // is labelled with the name.
    EXPECT_EQ(types.GetLabel("y"), "");
    types.Add(LinkType("b"));
    types.Rename("b", "labelled b");
    EXPECT_EQ(types.GetForLabel("labelled b", false).Name(), "labelled b");
    EXPECT_EQ(types.GetForLabel("z", false).Name(), "z");
    EXPECT_FALSE(types.Has("z"));
}

TEST(LinkTypes, RenamingOntoAnExistingNameReplacesIt) {
    LinkTypes types;
    types.Add("a", "first", PColor(0xffff, 0, 0), "red", true, true, LinkStyle());
    types.Add("b", "second", PColor(), "black", true, true, LinkStyle());
    // Renaming "a" to "b" drops the old "b". The moved type keeps its red colour, but its label
    // "first" becomes "b".
    types.Rename("a", "b");
    // Renaming a name that is not there does nothing, so no "c" is added and the size stays 1.
    types.Rename("missing", "c");
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types.Get("b").Label(), "b");
    EXPECT_EQ(types.Get("b").ColorString(), "red");
}

TEST(LinkTypes, ResetKeepsTheRequiredTypes) {
    LinkTypes types;
    types.Add(LinkType("plain"));
    types.Add(Read(R"(<linkType name="prototype" required="1" />)"));
    types.Reset();
    EXPECT_EQ(types.size(), 1u);
    EXPECT_TRUE(types.Has("prototype"));
    // Being required protects a type from Reset but not from an explicit Delete.
    types.Delete("prototype");
    EXPECT_EQ(types.size(), 0u);
}

TEST(LinkTypes, TheMenuSelectsTheNamedTypeElseTheFirst) {
    LinkTypes types;
    for (char const* name : {"b", "a", "c"}) types.Add(LinkType(name));
    SMenu menu;
    types.BuildMenu(&menu, "b");
    ASSERT_EQ(menu.GetCount(), 3);
    // The menu does not follow insertion order: "a" was added second and comes first.
    EXPECT_EQ(menu.GetString(0), "a");
    EXPECT_EQ(menu.Current(), "b");
    types.BuildMenu(&menu, "none");
    // No type is called "none", so the selection falls back to item 0.
    EXPECT_EQ(menu.GetCurrentItem(), 0);
}

class UnusedLinkTypes : public test::LinksTest {};

TEST_F(UnusedLinkTypes, OnlyTypesInUseOrRequiredStay) {
    LinkTypes types;
    types.Add(LinkType("used"));
    types.Add(LinkType("unused"));
    types.Add(Read(R"(<linkType name="kept" required="1" />)"));
    // The set is separate from the document; this link's name is what ties "used" to it. "kept"
    // has no link and stays only because it is required.
    MakeLink(Make("A"), Make("B"), "used");
    types.DeleteAllUnused(document.get());
    EXPECT_TRUE(types.Has("used"));
    EXPECT_TRUE(types.Has("kept"));
    EXPECT_FALSE(types.Has("unused"));
}

}  // namespace
}  // namespace weft
