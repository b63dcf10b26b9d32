/*
 * Tests the actions that change, remove, create, delete, rename and retype attributes, and the one
 * that resizes a note. The tests make a few notes, call an action's Redo and Undo directly,
 * without the fixture's undo manager, and compare values, definitions or the written form. The
 * first Redo is what carries the action out. Several tests go round a second time, because redoing
 * after an undo must lead to the same state as the first run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/attributes/ChangeAttributeAction.h"
#include "actions/attributes/CreateAttributeAction.h"
#include "actions/attributes/DeleteAttributeAction.h"
#include "actions/attributes/EditAttributeAction.h"
#include "actions/attributes/OwnValue.h"
#include "actions/attributes/RemoveAttributeAction.h"
#include "actions/attributes/RenameAttributeAction.h"
#include "actions/notes/ResizeAction.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/values/NumberValues.h"
#include "model/values/StringValue.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

class AttributeActionsTest : public test::ActionsTest {
protected:
    AttributeInfo Registry() const { return AttributeInfo(document.get()); }
    // The definition registered under the name, or none.
    Attribute* Registered(std::string const& name) const {
        // A null result covers both a name nobody registered and a definition that is no longer
        // valid.
        Attribute* definition = Registry().GetAttribute(name);
        return definition != nullptr && definition->IsValid() ? definition : nullptr;
    }
};

// Each case sets one note's value; undo and redo go back and forth between what the note had
// (its own value, or one it inherited) and the new value.
TEST_F(AttributeActionsTest, ChangingAValueAndTakingItBackRestoresOwnAndInheritedValues) {
    Node* prototype = Make("prototype");
    // Green is what a note with this prototype reads while it has no colour of its own.
    prototype->Set("Color", std::string("green"));
    struct Case {
        char const* label;
        std::function<void(Node*)> prepare;
        char const* text;
        char const* after;
        char const* before;
        bool ownBefore;
    };
    // After the label come the preparation, the text given to the action, the colour expected
    // after Redo, the colour expected after Undo, and whether the note had its own value. The text
    // "#default" takes the own value away: in the third case red gives way to the prototype's
    // green, and undo must bring red back.
    std::vector<Case> cases{
        {"own to new", [](Node* n) { n->Set("Color", std::string("red")); }, "blue", "blue", "red", true},
        {"inherited to new", [&](Node* n) { n->SetPrototype(prototype); }, "blue", "blue", "green", false},
        {"own to default",
         [&](Node* n) {
             n->SetPrototype(prototype);
             n->Set("Color", std::string("red"));
         },
         "#default", "green", "red", true},
        {"inherited to default", [&](Node* n) { n->SetPrototype(prototype); }, "#default", "green", "green",
         false},
    };
    for (Case const& c : cases) {
        Node* note = Make(c.label);
        c.prepare(note);
        ChangeAttributeAction action(note, "Color", c.text);
        // The second round starts from whatever the first Undo left, so a state that was only
        // partly restored shows up there.
        for (int round = 0; round < 2; ++round) {
            action.Redo();
            EXPECT_EQ(note->GetString("Color"), c.after) << c.label;
            action.Undo();
            EXPECT_EQ(note->GetString("Color"), c.before) << c.label;
            // The colour alone is not enough: in the second case an undo that wrote green onto the
            // note would pass the check above, though the note should inherit it again.
            EXPECT_EQ(HasOwnValue(note, "Color"), c.ownBefore) << c.label;
        }
    }
}

TEST_F(AttributeActionsTest, ReadOnlyAndUnknownAttributesAreLeftAloneBothWays) {
    Node* note = Make("note");
    Make("child", note);
    for (char const* name : {"ChildCount", "NoSuchAttribute"}) {
        // The note has one child, so a 7 that got through to ChildCount would be noticed. For the
        // unknown name there is no definition to write to.
        ChangeAttributeAction action(note, name, "7");
        std::string const before = note->GetString(name);
        action.Redo();
        EXPECT_EQ(note->GetString(name), before) << name;
        action.Undo();
        EXPECT_EQ(note->GetString(name), before) << name;
        // Neither direction may leave a value behind on the note, even one that reads the same as
        // before.
        EXPECT_FALSE(HasOwnValue(note, name)) << name;
    }
}

TEST_F(AttributeActionsTest, AChangeMarksTheNoteModifiedOnlyWhenTheTextDiffers) {
    Node* note = Make("note");
    note->Set("Color", std::string("red"));
    // A date long past cannot be mistaken for a fresh time stamp. It is set after the colour, so
    // preparing the note cannot overwrite it.
    note->SetTime("Modified", STime(1, 1, 2000));
    ChangeAttributeAction same(note, "Color", "red");
    // Red over red is no change, so the old date has to survive; blue afterwards must replace it.
    same.Redo();
    EXPECT_EQ(note->GetDate("Modified"), STime(1, 1, 2000));
    ChangeAttributeAction other(note, "Color", "blue");
    other.Redo();
    EXPECT_NE(note->GetDate("Modified"), STime(1, 1, 2000));
}

TEST_F(AttributeActionsTest, RemovingAValueAndTakingItBackLeavesAnInheritedValueInherited) {
    Node* prototype = Make("prototype");
    prototype->Set("Color", std::string("green"));
    Node* own = Make("own");
    own->SetPrototype(prototype);
    own->Set("Color", std::string("red"));
    Node* heir = Make("heir");
    heir->SetPrototype(prototype);

    // The first note has red on top of the inherited green, the second only inherits. Once the
    // value is removed, both read green and own nothing.
    for (Node* note : {own, heir}) {
        RemoveAttributeAction action(note, "Color");
        action.Redo();
        EXPECT_EQ(note->GetString("Color"), "green");
        EXPECT_FALSE(HasOwnValue(note, "Color"));
        // Undo, redo and undo again leave both notes as they were before the removal, which is the
        // state the checks after the loop look at.
        action.Undo();
        action.Redo();
        action.Undo();
    }
    EXPECT_EQ(own->GetString("Color"), "red");
    EXPECT_TRUE(HasOwnValue(own, "Color"));
    // Reading green would not tell an inherited value from a copied one. With the prototype turned
    // yellow, a copy would stay green while a true heir follows.
    prototype->Set("Color", std::string("yellow"));
    EXPECT_EQ(heir->GetString("Color"), "yellow");
}

TEST_F(AttributeActionsTest, CreatingUndoingAndRedoingPutsTheSameDefinitionBack) {
    Node* note = Make("note");
    // Makes a sequential number attribute whose default is 5, so the first note to read it gets 6.
    CreateAttributeAction action(document.get(), "Rank", AttributeType::kNumber, true, "5");
    action.Redo();
    Attribute* made = Registered("Rank");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Category(), "User");
    EXPECT_TRUE(made->IsEditable());
    EXPECT_TRUE(made->IsSequential());
    EXPECT_EQ(note->GetLong("Rank"), 6);  // numbered on from the default
    // Taken after the note was numbered. Redo must bring back the default as it stood at this
    // point, whatever the numbering has made of the 5.
    std::string const next = made->GetDefaultValueAsString();

    action.Undo();
    EXPECT_EQ(Registered("Rank"), nullptr);
    // The pointer is still good after undo: the definition is unregistered and hidden, not
    // destroyed. That lets the test compare addresses after the redo.
    EXPECT_TRUE(made->IsHidden());
    action.Redo();
    EXPECT_EQ(Registered("Rank"), made);
    EXPECT_FALSE(made->IsHidden());
    EXPECT_TRUE(made->IsSequential());
    EXPECT_EQ(made->GetDefaultValueAsString(), next);
    // The note keeps its 6; taking the definition away and putting it back must not number the
    // note anew.
    EXPECT_EQ(note->GetLong("Rank"), 6);

    // A name a valid definition holds already: that one is only shown and registered again.
    made->Hide(true);
    // This form names no type. That the attribute is still a number afterwards shows that the
    // existing definition was reused and not replaced by a new one.
    CreateAttributeAction again(note, "Rank");
    again.Redo();
    EXPECT_EQ(Registered("Rank"), made);
    EXPECT_FALSE(made->IsHidden());
    EXPECT_EQ(made->GetType(), AttributeType::kNumber);
}

TEST_F(AttributeActionsTest, DeletingAndRenamingADefinitionLeaveNotesValuesAndUndoRestoresTheName) {
    Node* note = Make("note");
    CreateAttributeAction create(note, "Mood");
    create.Redo();
    Attribute* mood = Registered("Mood");
    ASSERT_NE(mood, nullptr);
    // Set through the definition itself, which stays usable as a key when its name is later
    // removed or changed.
    note->Set(mood, std::string("calm"));

    DeleteAttributeAction remove(note, "Mood");
    remove.Redo();
    EXPECT_EQ(Registered("Mood"), nullptr);
    EXPECT_TRUE(mood->IsHidden());
    // Read by pointer, since the name leads to no definition at this point. The note's value must
    // not have been touched by the deletion.
    EXPECT_EQ(note->GetString(mood), "calm");
    remove.Undo();
    EXPECT_EQ(Registered("Mood"), mood);
    EXPECT_FALSE(mood->IsHidden());

    RenameAttributeAction rename(note, "Mood", "Temper");
    rename.Redo();
    // The same object answers to the new name, so the note's "calm" can be read as "Temper"
    // without any change to the note.
    EXPECT_EQ(Registered("Temper"), mood);
    EXPECT_EQ(Registered("Mood"), nullptr);
    EXPECT_EQ(note->GetString("Temper"), "calm");
    rename.Undo();
    EXPECT_EQ(Registered("Mood"), mood);
    EXPECT_EQ(Registered("Temper"), nullptr);

    // No definition has this name, so both directions must pass without effect and leave "Mood"
    // registered.
    DeleteAttributeAction unknown(note, "Nothing");
    unknown.Redo();
    unknown.Undo();
    EXPECT_EQ(Registered("Mood"), mood);
}

TEST_F(AttributeActionsTest, EditingTheTypeConvertsEveryOwnValueAndUndoConvertsBack) {
    Node* prototype = Make("prototype");
    Node* box = Make("box");
    // Lies one level further down, so a conversion that covered only the root's children would
    // miss it.
    Node* deep = Make("deep", box);
    Node* heir = Make("heir");
    heir->SetPrototype(prototype);
    CreateAttributeAction create(document.get(), "Score", AttributeType::kString, false, "");
    create.Redo();
    Attribute* score = Registered("Score");
    ASSERT_NE(score, nullptr);
    // Both texts have a spelling that a number does not keep: "007" becomes 7 and "2.50" becomes
    // 2.5.
    prototype->Set(score, std::string("007"));
    deep->Set(score, std::string("2.50"));

    // One edit changes the name, the type, the sequential flag and the default together, and a
    // single Undo has to reverse them.
    EditAttributeAction edit(document.get(), score, "Points", AttributeType::kNumber, true, "1");
    edit.Redo();
    EXPECT_EQ(Registered("Points"), score);
    EXPECT_EQ(Registered("Score"), nullptr);
    EXPECT_EQ(score->GetType(), AttributeType::kNumber);
    EXPECT_TRUE(score->IsSequential());
    EXPECT_EQ(score->GetDefaultValueAsString(), "1");
    for (Node* note : {prototype, deep}) {
        // Gives only what the note itself holds, as the null for the heir below shows, so an
        // inherited value cannot hide a note that was left out.
        ValueRef own = note->DoGetImmediate(score);
        ASSERT_TRUE(own);
        // Looks at the kind of value stored. Reading a number, as done further down, might also
        // work on a text that was never converted.
        EXPECT_EQ(dynamic_cast<StringValue const*>(own.get()), nullptr) << note->Name();
    }
    EXPECT_EQ(prototype->GetDouble("Points"), 7);
    EXPECT_EQ(deep->GetDouble("Points"), 2.5);
    // The heir reads its score from the prototype, and converting must not give it a value of its
    // own.
    EXPECT_EQ(heir->DoGetImmediate(score).get(), nullptr);

    edit.Undo();
    EXPECT_EQ(Registered("Score"), score);
    EXPECT_EQ(score->GetType(), AttributeType::kString);
    EXPECT_FALSE(score->IsSequential());
    for (Node* note : {prototype, deep})
        EXPECT_NE(dynamic_cast<StringValue const*>(note->DoGetImmediate(score).get()), nullptr)
            << note->Name();
    // It has to be "2.50" and not "2.5": undo brings back the text that was there, not one made
    // from the number.
    EXPECT_EQ(deep->GetString(score), "2.50");
}

// What the writer writes of the definition and of every note, hidden ones too.
std::string Written(Hypertext* document, Attribute const* definition) {
    // The type goes in as its enum number and the default as XML, so one string comparison also
    // notices a changed definition.
    std::string out = std::to_string(static_cast<int>(definition->GetType())) +
                      " default=" + definition->GetDefaultValueAsXML(document) + "\n";
    for (NodeVector const& notes : {document->GetAllNodes(), document->GetHiddenNodes()})
        for (Node* note : notes) {
            out += note->Name() + ":";
            note->AppendProperties(out);
        }
    return out;
}

// Texts a number cannot hold, in shown and hidden notes and in the default, come back whole on
// undo, and redo gives the same numbers again.
TEST_F(AttributeActionsTest, UndoingARetypeGivesEveryNoteAndTheDefaultTheirTextsBack) {
    CreateAttributeAction create(document.get(), "Mood", AttributeType::kString, false, "");
    create.Redo();
    Attribute* mood = Registered("Mood");
    ASSERT_NE(mood, nullptr);
    Node* box = Make("box");
    // The three texts differ in how much of a number they hold: "calm" has none, "4 apples" begins
    // with one, and the third begins like a hexadecimal one. None can be worked out again from a
    // number, so undo needs the texts themselves.
    Make("calm")->Set(mood, std::string("calm"));
    Make("apples", box)->Set(mood, std::string("4 apples"));
    Node* gone = Make("gone", box);
    gone->Set(mood, std::string("0x1F then some"));
    // Has no mood of its own, so the comparisons would also show a value wrongly given to it.
    Make("plain");
    // Hidden once its value is set and before the first snapshot, so that all the snapshots list
    // it among the hidden notes.
    gone->Hide(true);
    std::string const before = Written(document.get(), mood);

    // Name, flag and default stay as they were created; only the type changes from string to
    // number.
    EditAttributeAction edit(document.get(), mood, "Mood", AttributeType::kNumber, false, "");
    edit.Redo();
    std::string const done = Written(document.get(), mood);
    // Guards the comparisons that follow, which would prove nothing if the edit had left
    // everything as it was.
    EXPECT_NE(done, before);
    EXPECT_EQ(dynamic_cast<StringValue const*>(gone->DoGetImmediate(mood).get()), nullptr);  // hidden too
    edit.Undo();
    EXPECT_EQ(Written(document.get(), mood), before);
    edit.Redo();
    EXPECT_EQ(Written(document.get(), mood), done);
    // A second undo shows that the kept texts were not used up by the first.
    edit.Undo();
    EXPECT_EQ(Written(document.get(), mood), before);
}

TEST_F(AttributeActionsTest, ResizingKeepsLargeCornersAndMovesOnlyWhenTheCornerMoved) {
    Node* elder = Make("elder", nullptr, 0, 0);
    Node* note = Make("note", nullptr, 10, 10);
    Make("younger", nullptr, 20, 0);

    // The corners are scaled by the last argument, 32: 40000 / 32 is 1250 and 5 / 32 is 0.15625,
    // while the old corner of 320 is the note's position of 10. As 40000 is above 32767, a corner
    // squeezed into a signed 16-bit number would come out wrong.
    ResizeAction move(note, 8, 6, SPoint(40000, 5), SPoint(320, 320), 32);
    move.Redo();
    EXPECT_EQ(NodePosition(note).GetPosition(), SPoint(1250, 0.15625));
    EXPECT_EQ(note->GetDouble("Width"), 8);
    EXPECT_EQ(note->GetDouble("Height"), 6);
    // Moving far to the right must not change the note's place among its siblings.
    EXPECT_EQ(note->ElderBrother(), elder);
    move.Undo();
    EXPECT_EQ(NodePosition(note).GetPosition(), SPoint(10, 10));
    EXPECT_EQ(note->GetDouble("Width"), 4);
    EXPECT_EQ(note->GetDouble("Height"), 2);

    // Both corners are the same, so only the size may change. Had the corner been applied, the
    // note would now be at 64 / 2 = 32 instead of 10.
    ResizeAction stay(note, 5, 5, SPoint(64, 64), SPoint(64, 64), 2);
    stay.Redo();
    EXPECT_EQ(NodePosition(note).GetPosition(), SPoint(10, 10));
    EXPECT_EQ(note->GetDouble("Width"), 5);
}

}  // namespace
}  // namespace weft
