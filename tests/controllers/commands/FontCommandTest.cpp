/*
 * Checks how a font dialog's answer is reduced to the parts that changed and how changeFont:
 * applies them to the selected notes. FontChoice::Between leaves a part empty when it equals the
 * font shown, and an empty part means that each note keeps its own value. The command reads the
 * choice through the CommandSender and writes the NameFont, NameBold and text size attributes.
 * Sizes are stored as percentages: 100 is drawn at 12 points here, so choosing 18 stores 150.
 */
#include <gtest/gtest.h>

#include "controllers/commands/CommandSender.h"
#include "controllers/commands/FontChoice.h"
#include "controllers/commands/FontCommand.h"
#include "tests/controllers/commands/ArrangingFixture.h"

namespace weft {
namespace {

TEST(FontChoice, KeepsOnlyWhatDiffersFromTheShownFont) {
    SFont shown("Cochin", 12);
    struct Case {
        char const* family;
        double size;
        bool bold;
        FontChoice expected;
    } const cases[] = {
        {"Cochin", 12, false, {}},
        // A size handed back in the dialog's own steps is the size shown.
        {"Cochin", 12.001, false, {}},
        {"Cochin", 18, false, {std::nullopt, 18.0, std::nullopt}},
        {"Courier", 12, false, {"Courier", std::nullopt, std::nullopt}},
        {"Cochin", 12, true, {std::nullopt, std::nullopt, true}},
    };
    // Compares the three optionals one by one. An expected value of {} has all of them empty, so a
    // part reported without a change fails as well as a wrong one.
    for (Case const& c : cases) {
        FontChoice const choice = FontChoice::Between(shown, c.family, c.size, c.bold);
        EXPECT_EQ(choice.family, c.expected.family) << c.family << c.size;
        EXPECT_EQ(choice.size, c.expected.size) << c.family << c.size;
        EXPECT_EQ(choice.bold, c.expected.bold) << c.family << c.size;
    }
    // With no part set the choice as a whole counts as empty.
    EXPECT_TRUE(FontChoice::Between(shown, "Cochin", 12, false).empty());
}

TEST(FontChoice, ConvertsOnlyTheChosenParts) {
    SFont italic("Courier", 10);
    // Two style bits are set so that the test can tell clearing one from clearing both.
    italic.SetStyle(SFont::kItalic | SFont::kBold);
    // A bold part of false is a choice, unlike an empty one: it removes the bold bit and leaves
    // italic. The empty family leaves Courier in place.
    SFont const plain = FontChoice{std::nullopt, 18.0, false}.convertFont(italic);
    EXPECT_EQ(plain.Name(), "Courier");
    EXPECT_EQ(plain.GetSize(), 18);
    EXPECT_EQ(plain.GetStyle(), SFont::kItalic);
    // The same source font is converted again and still yields size 10 with both styles, so the
    // first conversion did not alter it.
    SFont const renamed = FontChoice{"Cochin", std::nullopt, std::nullopt}.convertFont(italic);
    EXPECT_EQ(renamed.Name(), "Cochin");
    EXPECT_EQ(renamed.GetSize(), 10);
    EXPECT_EQ(renamed.GetStyle(), SFont::kItalic | SFont::kBold);
}

class FontCommand : public test::ArrangingTest {
protected:
    // Runs the command as the font dialog sends it.
    void Choose(FontChoice const& choice) {
        // The sender only points to the choice. Both live until Run returns, even when the caller
        // passes a temporary.
        CommandSender sender;
        sender.font = &choice;
        Run("changeFont:", &sender);
    }
    // Sets just the one size attribute, to 100, so that results read directly as percentages. A
    // test that checks the other attribute has to set it itself.
    Node* Named(char const* name, char const* font, char const* sizeAttribute = "MapTextSize") {
        Node* note = Note(name, 0, 0, 4, 2);
        NodeFacade const facade(note);
        facade.SetString("NameFont", font);
        facade.SetDouble(sizeAttribute, 100);
        return note;
    }
    static std::string Font(Node const* note) { return NodeFacade(note).GetString("NameFont"); }
};

TEST_F(FontCommand, ALargerSizeScalesTheViewsTextSizeAttribute) {
    struct Case {
        bool outline;
        char const* changed;
        char const* untouched;
    } const cases[] = {{false, "MapTextSize", "OutlineTextSize"}, {true, "OutlineTextSize", "MapTextSize"}};
    // The map case has to come first: the view is switched to an outline for the second case and
    // never switched back.
    for (Case const& c : cases) {
        if (c.outline) map->beOutline();
        Node* note = Named("A", "Cochin", c.changed);
        // Gives the other attribute a known 100 too, so that finding 100 afterwards shows it was
        // left alone.
        NodeFacade(note).SetDouble(c.untouched, 100);
        Select({note});
        Choose({std::nullopt, 18.0, std::nullopt});
        // 18 points over the 12 shown is 1.5, and 1.5 times 100 is 150.
        EXPECT_EQ(Get(note, c.changed), 150) << c.changed;
        EXPECT_EQ(Get(note, c.untouched), 100) << c.changed;
        EXPECT_EQ(Font(note), "Cochin") << c.changed;
    }
}

TEST_F(FontCommand, NotesKeepTheirOwnFamiliesWhenOnlyTheSizeChangesAndOneStepUndoesAll) {
    Node* a = Named("A", "Cochin");
    Node* b = Named("B", "Courier");
    NodeFacade(b).SetBoolean("NameBold", true);
    Select({a, b});
    ASSERT_TRUE(Enabled("changeFont:"));
    // Half of 12 points, so both notes go from 100 to 50 while their families and B's bold flag
    // stay as they were.
    Choose({std::nullopt, 6.0, std::nullopt});
    EXPECT_EQ(Font(a), "Cochin");
    EXPECT_EQ(Font(b), "Courier");
    EXPECT_EQ(Get(a, "MapTextSize"), 50);
    EXPECT_EQ(Get(b, "MapTextSize"), 50);
    EXPECT_TRUE(NodeFacade(b).GetBoolean("NameBold"));

    // Family and bold are chosen but no size, so both notes take Palatino, B loses its bold, and
    // the sizes stay at 50.
    Choose({"Palatino", std::nullopt, false});
    EXPECT_EQ(Font(a), "Palatino");
    EXPECT_EQ(Font(b), "Palatino");
    EXPECT_FALSE(NodeFacade(b).GetBoolean("NameBold"));
    // The size is the one each note was drawn at.
    EXPECT_EQ(Get(b, "MapTextSize"), 50);

    EXPECT_EQ(UndoName(), "Change Font");
    // Takes back the second choice only, with its family and bold changes together; the sizes wait
    // for the next undo.
    runner->undo->Undo();
    EXPECT_EQ(Font(b), "Courier");
    EXPECT_TRUE(NodeFacade(b).GetBoolean("NameBold"));
    runner->undo->Undo();
    EXPECT_EQ(Get(a, "MapTextSize"), 100);
    EXPECT_EQ(Get(b, "MapTextSize"), 100);
    // Two undos empty the stack, so each choice made one step however many notes and attributes it
    // changed.
    EXPECT_FALSE(runner->undo->CanUndo());
}

TEST_F(FontCommand, ChoosingBoldSetsTheFlagAndTheDialogStartsFromTheSelectedNote) {
    Node* note = Named("A", "Cochin");
    Select({note});
    // The cast reaches selectedFont, which the general action type does not offer; it relies on
    // this class being the one registered for changeFont:.
    auto* command =
        static_cast<KlxMapViewControllerFontAction*>(actions.actionFor(Selector::Named("changeFont:")));
    EXPECT_EQ(command->selectedFont().Name(), "Cochin");
    EXPECT_EQ(command->selectedFont().GetSize(), 12);
    Choose({std::nullopt, std::nullopt, true});
    EXPECT_TRUE(NodeFacade(note).GetBoolean("NameBold"));
    // The font is worked out anew from the note, so it shows the bold flag just set.
    EXPECT_TRUE(command->selectedFont().IsBold());
    EXPECT_EQ(Get(note, "MapTextSize"), 100);
}

TEST_F(FontCommand, NothingHappensWithoutASelectionOrAChoice) {
    Node* note = Named("A", "Cochin");
    EXPECT_FALSE(Enabled("changeFont:"));
    // A choice with nothing selected. The selection made next is then run without a sender, so
    // there is a note but no choice, and neither run may leave an undo step.
    Choose({"Courier", std::nullopt, std::nullopt});
    Select({note});
    Run("changeFont:");
    EXPECT_EQ(Font(note), "Cochin");
    EXPECT_FALSE(runner->undo->CanUndo());
}

}  // namespace
}  // namespace weft
