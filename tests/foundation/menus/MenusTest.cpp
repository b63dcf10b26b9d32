/*
 * Fills pop-up and contextual menus through SMenu calls, then reads back titles, indexes and item
 * flags to pin down the editing rules. A menu made as SMenu sits on a shared PopupButton and keeps
 * one chosen item that follows edits, while ContextualMenu has no button and marks current items
 * with checks. The closing test sends both kinds through the same calls by base pointer, so
 * behaviour promised by the shared interface belongs there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/menus/ContextualMenu.h"
#include "foundation/menus/SMenu.h"

namespace weft {
namespace {

std::vector<std::string> Titles(const SMenu& menu) {
    std::vector<std::string> titles;
    for (int i = 0; i < menu.GetCount(); ++i) titles.push_back(menu.GetString(i));
    return titles;
}

using Strings = std::vector<std::string>;

TEST(PopupMenu, KeepsTitlesUniqueUnlessAskedNotTo) {
    SMenu menu;
    menu.Add("red");
    menu.Add("green");
    // Adding a title already present takes the old item out and appends the new one, so red, green
    // plus red gives green, red.
    menu.Add("red");
    EXPECT_EQ(Titles(menu), (Strings{"green", "red"}));

    menu.AddAllowingDuplicates("green");
    EXPECT_EQ(Titles(menu), (Strings{"green", "red", "green"}));
    // With green at 0 and 2, the lookup gives the first match.
    EXPECT_EQ(menu.IndexOf("green"), 0);

    // The old red leaves index 1 before the new one lands at 0, while the two greens are
    // untouched. Index 99 below lies past the end, so blue is appended.
    menu.Insert("red", 0);
    EXPECT_EQ(Titles(menu), (Strings{"red", "green", "green"}));
    menu.Insert("blue", 99);
    EXPECT_EQ(Titles(menu), (Strings{"red", "green", "green", "blue"}));

    EXPECT_EQ(menu.IndexOf("black"), -1);
    EXPECT_FALSE(menu.Has("black"));
    EXPECT_TRUE(menu.Has("blue"));
}

TEST(PopupMenu, SeparatorsCountAsItems) {
    SMenu menu;
    menu.Add("a");
    menu.AddSeparator();
    menu.Add("b");
    EXPECT_EQ(menu.GetCount(), 3);
    // The separator takes index 1, which pushes "b" to 2.
    EXPECT_EQ(menu.IndexOf("b"), 2);
    EXPECT_TRUE(menu.GetPopup()->GetMenu().Items()[1].separator);
}

TEST(PopupMenu, TracksTheChosenItemThroughEdits) {
    SMenu menu;
    EXPECT_EQ(menu.GetCurrentItem(), -1);
    EXPECT_EQ(menu.Current(), "");
    for (const char* title : {"a", "b", "c"}) menu.Add(title);

    menu.Select("b");
    EXPECT_EQ(menu.GetCurrentItem(), 1);
    EXPECT_EQ(menu.Current(), "b");

    // The choice belongs to the item, not to its index: b moves from 1 to 2 here and back to 1
    // when "first" goes. Removing c, which lies after it, changes nothing.
    menu.Insert("first", 0);
    EXPECT_EQ(menu.Current(), "b");
    menu.Remove(0);
    EXPECT_EQ(menu.Current(), "b");
    menu.Remove(2);
    EXPECT_EQ(menu.Current(), "b");

    menu.SetCurrentItem(0);
    EXPECT_EQ(menu.Current(), "a");
    // Removing the chosen item leaves no choice; b, which slides into index 0, does not inherit
    // it.
    menu.Remove(0);
    EXPECT_EQ(menu.GetCurrentItem(), -1);

    menu.SetCurrentItem(0);
    // Selecting a title that is absent clears the earlier choice instead of keeping it.
    menu.Select("absent");
    EXPECT_EQ(menu.GetCurrentItem(), -1);
    menu.SetCurrentItem(7);
    EXPECT_EQ(menu.GetCurrentItem(), -1);

    menu.SetCurrentItem(0);
    menu.Clear();
    EXPECT_EQ(menu.GetCount(), 0);
    EXPECT_EQ(menu.GetCurrentItem(), -1);
}

TEST(PopupMenu, EnablesItemsAndIgnoresIndexesThatNameNone) {
    SMenu menu;
    menu.Add("a");
    menu.Add("b");
    menu.Disable(1);
    EXPECT_TRUE(menu.IsEnabled(0));
    EXPECT_FALSE(menu.IsEnabled(1));
    menu.Enable(1, true);
    EXPECT_TRUE(menu.IsEnabled(1));

    // Edits at an index without an item are ignored, and the queries answer false or an empty
    // string, so callers may pass on the -1 of a failed IndexOf.
    menu.Disable(-1);
    menu.Enable(-1, false);
    menu.Enable(5, false);
    menu.Italic(5);
    menu.Remove(-1);
    EXPECT_TRUE(menu.IsEnabled(0));
    EXPECT_FALSE(menu.IsEnabled(5));
    EXPECT_EQ(menu.GetString(5), "");
    EXPECT_EQ(Titles(menu), (Strings{"a", "b"}));
}

TEST(PopupMenu, CopiesShareTheButtonAndClickSendsItsAction) {
    auto popup = std::make_shared<PopupButton>();
    int clicks = 0;
    popup->SetAction([&] { ++clicks; });
    SMenu menu(popup);
    // The copy holds the same button, so an item added through it is counted by the first menu
    // too.
    SMenu copy = menu;
    copy.Add("shared");
    EXPECT_EQ(menu.GetCount(), 1);
    menu.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu.GetMenu(), nullptr);
    EXPECT_EQ(menu.GetPopup(), popup);
}

TEST(PopupMenu, TagsAndTextChangesAreIgnored) {
    SMenu menu;
    menu.Add("a");
    // An Add that carries a tag adds no item at all, which is why only "a" remains.
    menu.Add("b", 4);
    menu.SetText(0, "changed");
    EXPECT_EQ(Titles(menu), (Strings{"a"}));
}

TEST(PopupMenu, ItemsCarryItalicsIconsAndAutoenabling) {
    SMenu menu;
    menu.Add("a");
    menu.Italic(0);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    menu.SetIcon(0, image);
    cairo_surface_destroy(image);  // the item keeps its own reference
    menu.AutoenableItems(false);

    const Menu& items = menu.GetPopup()->GetMenu();
    EXPECT_TRUE(items.Items()[0].italic);
    // Stops the test here if there is no icon, because the next line reads the surface through it.
    ASSERT_TRUE(items.Items()[0].icon);
    EXPECT_EQ(cairo_image_surface_get_width(items.Items()[0].icon.get()), 4);
    EXPECT_FALSE(items.AutoenablesItems());
}

TEST(ContextualMenuTest, ItemsSendTheSelectorCurrentWhenAdded) {
    ContextualMenu menu;
    menu.Add("cut");
    // The new selector applies only to items added from now on; "cut" keeps the default. Unlike
    // the pop-up, this menu's Add keeps an earlier item of the same title, and Insert gives its
    // item an empty action.
    menu.SetSelector("paste");
    menu.AddAllowingDuplicates("paste");
    menu.Add("paste");
    menu.Insert("inserted", 0);

    const auto& items = menu.GetMenu()->Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].action, "");
    EXPECT_EQ(items[1].action, ContextualMenu::kDefaultSelector);
    EXPECT_EQ(items[2].action, "paste");
    EXPECT_EQ(items[3].action, "paste");
    EXPECT_EQ(menu.GetPopup(), nullptr);
}

TEST(ContextualMenuTest, CurrentItemsAreCheckMarksNotASelection) {
    ContextualMenu menu;
    for (const char* title : {"a", "b", "c"}) menu.Add(title);
    menu.SetCurrentItem(0);
    // A second current item does not clear the first, so 0 and 2 both stay checked, and Select
    // adds no mark to b.
    menu.SetCurrentItem(2);
    menu.Select("b");
    menu.Click();

    const auto& items = menu.GetMenu()->Items();
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(items[1].checked);
    EXPECT_TRUE(items[2].checked);
    EXPECT_EQ(menu.GetCurrentItem(), 0);
    EXPECT_EQ(menu.Current(), "");
}

// Code that fills a menu sees one interface, whichever menu it was handed.
TEST(ContextualMenuTest, FillsThroughTheSharedInterface) {
    ContextualMenu contextual;
    SMenu popup;
    // The cast gives both list elements one type, without which the loop's initializer list could
    // not be deduced.
    for (SMenu* menu : {static_cast<SMenu*>(&contextual), &popup}) {
        menu->Add("a");
        menu->AddSeparator();
        menu->Add("b");
        menu->Disable(menu->IndexOf("b"));
        // Leaves the separator at 0 and b at 1; the disabled state must move along with b.
        menu->Remove(0);
        EXPECT_EQ(menu->GetCount(), 2);
        EXPECT_EQ(menu->GetString(1), "b");
        EXPECT_FALSE(menu->IsEnabled(1));
        EXPECT_TRUE(menu->Has("b"));
        menu->Clear();
        EXPECT_EQ(menu->GetCount(), 0);
    }
}

}  // namespace
}  // namespace weft
