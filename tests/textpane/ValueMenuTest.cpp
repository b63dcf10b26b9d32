/*
 * Checks the two halves of the value menu: the candidate list, which orders values and completes
 * prefixes, and the button, which turns a set of values into menu items. Completion and the menu
 * walk use different orders, so both are checked on the same words. A choice in the menu runs the
 * button's action, and the receiver then reads the chosen value from the button.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "textpane/CandidateList.h"
#include "textpane/MenuButton.h"

namespace weft {
namespace {

// Records the order in which sortAndApply() visits the values, since it returns no list itself.
std::vector<std::string> Sorted(CandidateList const& list) {
    std::vector<std::string> walked;
    list.sortAndApply([&](std::string const& value) { walked.push_back(value); });
    return walked;
}

// Leaves out the reset items and the separator, so the counts concern candidates alone.
std::vector<std::string> Titles(std::vector<MenuButton::Item> const& items, bool checkedOnly = false) {
    std::vector<std::string> titles;
    for (auto const& item : items)
        if (item.kind == MenuButton::Kind::Candidate && (!checkedOnly || item.checked))
            titles.push_back(item.title);
    return titles;
}

TEST(CandidateList, CompletionKeepsByteOrderAndTheMenuIgnoresCase) {
    CandidateList const list({"Banana", "apricot", "Apex", "apple", "APPLE"});
    // The prefix matches in any case, but the results stay in byte order: "APPLE" precedes "Apex"
    // because 'P' is less than 'p'.
    std::vector<std::string> const expected{"APPLE", "Apex", "apple", "apricot"};
    EXPECT_EQ(list.stringsWithPrefix("ap"), expected);
    EXPECT_EQ(list.stringsWithPrefix("AP"), expected);
    EXPECT_TRUE(list.stringsWithPrefix("x").empty());
    EXPECT_EQ(list.stringsWithPrefix("").size(), 5u);

    std::vector<std::string> const menu = Sorted(list);
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_EQ(menu[0], "Apex");
    // Texts equal but for case sit side by side, in either order.
    EXPECT_EQ(std::set<std::string>(menu.begin() + 1, menu.begin() + 3),
              (std::set<std::string>{"apple", "APPLE"}));
    EXPECT_EQ(menu[3], "apricot");
    EXPECT_EQ(menu[4], "Banana");
}

TEST(CandidateList, CandidatesThatAreNotUtf8AreNeverCompleted) {
    // The byte 0xFF never occurs in UTF-8, so the first candidate is skipped although its start
    // matches.
    CandidateList const list({"ab\xff", "abc"});
    EXPECT_EQ(list.stringsWithPrefix("ab"), (std::vector<std::string>{"abc"}));
}

TEST(MenuButton, TheMenuListsOneCandidateMoreThanItsLimit) {
    std::set<std::string> values;
    // Thirty values, v10 to v39, with two digits each.
    for (int i = 10; i < 40; ++i) values.insert("v" + std::to_string(i));
    MenuButton button;
    button.setValues(values);
    struct Case {
        int limit;
        std::size_t candidates;
    };
    // A limit of 0 or -1 means no limit, 20 lets 21 candidates through, and 40 exceeds the 30
    // there are.
    for (Case c : {Case{0, 30}, Case{-1, 30}, Case{20, 21}, Case{40, 30}}) {
        button.setMenuLimit(c.limit);
        std::vector<MenuButton::Item> const items = button.menu();
        ASSERT_GE(items.size(), 3u);
        EXPECT_EQ(items[0], (MenuButton::Item{MenuButton::Kind::Reset, "none"}));
        EXPECT_EQ(items[1], (MenuButton::Item{MenuButton::Kind::Reset, "normal"}));
        EXPECT_EQ(items[2].kind, MenuButton::Kind::Separator);
        EXPECT_EQ(Titles(items).size(), c.candidates) << c.limit;
    }
}

TEST(MenuButton, TheCurrentMembersAreTickedAndChoicesSendTheirValue) {
    MenuButton button;
    button.setValues({"a", "b", "c"}, "a;c");
    EXPECT_EQ(Titles(button.menu(), true), (std::vector<std::string>{"a", "c"}));
    // Leaving out the current value clears the ticks of the earlier call.
    button.setValues({"a", "b", "c"});
    EXPECT_TRUE(Titles(button.menu(), true).empty());

    std::vector<std::string> sent;
    // The action carries no argument, so "normal" is recognised by the value "%normal" and "none"
    // by an empty one.
    button.setAction([&] { sent.push_back(button.value()); });
    button.resetMenu("none");
    button.resetMenu("normal");
    button.menuChoice("b");
    EXPECT_EQ(sent, (std::vector<std::string>{"", "%normal", "b"}));
}

}  // namespace
}  // namespace weft
