/*
 * Checks how command classes are entered in a list by selector and then found again. Classes go in
 * through registerClass, by type or as a selector with a factory, and registerActions turns the
 * list into the commands that actionFor looks up. Selectors are compared by name, and commands
 * made on a null runner must still give empty answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/commands/KlxMapViewActions.h"
#include "views/framework/LayoutMap.h"

namespace weft {
namespace {

class Copy : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "copy:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
};

class Cut : public Copy {
public:
    // Needed because Cut would otherwise inherit "copy:" from its base as its static selector.
    static constexpr std::string_view kSelector = "cut:";
    using Copy::Copy;
    std::string_view selectorString() const override { return kSelector; }
};

// An intermediate base answers no selector.
class Intermediate : public KlxMapViewControllerAction {
public:
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
};

TEST(CommandRegistry, KeepsOrderSkipsEmptySelectorsAndFindsBySelector) {
    ClassList list;
    KlxMapViewControllerAction::registerClass<Intermediate>(list);
    KlxMapViewControllerAction::registerClass<Copy>(list);
    KlxMapViewControllerAction::registerClass<Cut>(list);
    // An empty selector is skipped in this form too: of 1 + 2 + 23 = 26 registrations, 2 remain.
    for (int i = 0; i < 23; ++i)
        KlxMapViewControllerAction::registerClass(
            list, {"", [](Actionable* runner) -> std::unique_ptr<KlxMapViewControllerAction> {
                       return std::make_unique<Intermediate>(runner);
                   }});
    ASSERT_EQ(list.size(), 2u);

    // Twenty-five named classes: the list grows past its first capacity and keeps their order.
    std::vector<std::string> names;
    for (int i = 0; i < 25; ++i) names.push_back("command" + std::to_string(i) + ":");
    ClassList many;
    // Copy's factory serves for all the names, since just the count and order are compared and no
    // command is made.
    for (auto const& name : names) KlxMapViewControllerAction::registerClass(many, {name, list[0].make});
    ASSERT_EQ(many.size(), 25u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(many[i].selector, names[i]);

    KlxMapViewActions actions;
    actions.registerActions(nullptr, list);
    auto* cut = actions.actionFor(Selector::Named("cut:"));
    ASSERT_NE(cut, nullptr);
    // Cut derives from Copy, so the cast to Cut is what shows that the derived class was built.
    EXPECT_NE(dynamic_cast<Cut*>(cut), nullptr);
    EXPECT_EQ(actions.actionFor(Selector::Named("paste:")), nullptr);
    EXPECT_EQ(actions.actionFor(Selector()), nullptr);
}

TEST(CommandRegistry, SelectorsOfOneNameAreOne) {
    // The left name is put together at run time, so the equality cannot rest on both sides sharing
    // one literal.
    EXPECT_EQ(Selector::Named(std::string("cut") + ":"), Selector::Named("cut:"));
    EXPECT_FALSE(Selector::Named("cut:") == Selector::Named("copy:"));
    EXPECT_TRUE(Selector::Named("").empty());
    EXPECT_EQ(Selector::Named("cut:").name(), "cut:");
}

TEST(CommandRegistry, ACommandWithoutARunnerAnswersNothing) {
    Copy copy(nullptr);
    EXPECT_TRUE(copy.selectedNotes().empty());
    EXPECT_EQ(copy.selectedNote(), nullptr);
    EXPECT_FALSE(copy.hasSelection());
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.scale(), 0);
    EXPECT_EQ(copy.GetLayout().GetCount(), 0);
}

}  // namespace
}  // namespace weft
