/*
 * Checks how notes store attribute values: when setting or removing one reports a change, how
 * property lists stay ordered, and what copying, cloning and prototypes carry over. The fixture
 * builds a small registry by hand and keeps a change batch open, so reports stay pending in the
 * document. Tests read them with PendingChanges and clear them with TakeChanges before the next
 * step. Two tests then cover a deleted prototype and the place of new notes among their siblings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/PropertyList.h"
#include "model/changes/StChanges.h"

namespace weft {
namespace {

using T = AttributeType;

// Offers two sibling notes and four attributes. Width can inherit, while Color, Badge and ID
// cannot, a difference the copying tests depend on.
class Notes : public ::testing::Test {
protected:
    Notes() {
        // The group comes first, because the attributes after it name it as their parent.
        props.CreateBasicAttribute("User", props.Root(), false, T::kString);
        width = props.CreateBasicAttribute("Width", "User", true, T::kNumber);
        // This is the bit that a change of Width adds to a note's pending changes.
        width->Changes(0x200);
        colour = props.CreateBasicAttribute("Color", "User", true, T::kColor);
        colour->CanInherit(false);
        badge = props.CreateBasicAttribute("Badge", "User", true, T::kString);
        badge->CanInherit(false);
        id = props.CreateBasicAttribute("ID", "User", true, T::kNumber);
        id->CanInherit(false);
        note = Node::Create("Note", document.Root());
        other = Node::Create("Other", document.Root(), note);
        // Creating the notes may report changes of its own; taking them here lets each test start
        // from none.
        document.TakeChanges();
    }

    // Declared first because batch and props refer to it. Members are destroyed in reverse order,
    // so the batch also ends while the document still exists.
    Hypertext document;
    // Keeps the reports pending, so the tests can read them.
    StChanges batch{&document};
    Props& props = *document.AttributeStorage();
    Attribute* width;
    Attribute* colour;
    Attribute* badge;
    Attribute* id;
    Node* note;
    Node* other;
};

TEST_F(Notes, SettingReportsAChangeOnlyWhenTheValueDiffers) {
    note->SetLong("Width", 3);
    EXPECT_EQ(document.PendingChanges(note), 0x200u);
    document.TakeChanges();
    note->SetLong("Width", 3);  // equal: replaced, not reported
    EXPECT_EQ(document.PendingChanges(note), 0u);
    ValueRef same = note->Properties().Get(width);
    note->Set(width, same);  // the very same value: nothing happens
    EXPECT_EQ(note->Properties().Get(width), same);
    note->Remove("Width");
    EXPECT_EQ(document.PendingChanges(note), 0x200u);
    document.TakeChanges();
    note->Remove("Width");  // nothing to remove, nothing reported
    EXPECT_EQ(document.PendingChanges(note), 0u);
    std::size_t entries = note->Properties().size();
    note->DoSet(width, nullptr);  // no value where none stood: no entry, no report
    EXPECT_EQ(note->Properties().size(), entries);
    EXPECT_EQ(document.PendingChanges(note), 0u);
}

TEST_F(Notes, SettingWhereOnlyTheDefaultStoodIsAChange) {
    // Width already reads as 0 through its default, but the note held no value of its own, so
    // storing an equal one still counts as a change.
    note->SetLong("Width", 0);
    EXPECT_EQ(document.PendingChanges(note), 0x200u);
}

TEST_F(Notes, NamesMayStartWithADollar) {
    EXPECT_EQ(note->GetAttribute("$Width"), width);
    // The text is converted to the attribute's type, so "7" reads back as the number 7.
    note->Set("$Width", "7");
    EXPECT_EQ(note->GetLong("Width"), 7);
}

TEST_F(Notes, UnknownNamesStoreNothing) {
    std::size_t before = note->Properties().size();
    note->Set("Nothing", "7");
    EXPECT_EQ(note->Properties().size(), before);
    EXPECT_EQ(note->GetString("Nothing"), "");
}

TEST_F(Notes, PropertyListsWalkInNameOrder) {
    note->SetLong("Width", 5);
    note->Set("Color", "red");
    note->Set("Badge", "star");
    std::vector<std::string> names;
    // The note's ID is passed over, because this test is about the values it sets itself.
    for (auto const& [attribute, value] : note->Properties().Entries())
        if (attribute != id) names.push_back(attribute->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Badge", "Color", "Width"}));
    // A rename never loses a value.
    props.Rename(badge, "Zeal");
    EXPECT_EQ(note->GetString("Zeal"), "star");
    // The rename takes the attribute from first place to last, so the entries must follow the new
    // name and not the order in which they were put.
    EXPECT_EQ(note->Properties().Entries().back().first->Name(), "Zeal");
}

// Puts, replacements and removals in a scrambled order leave exactly the values a map keeps.
TEST_F(Notes, PropertyListsKeepEveryValueThroughPutsAndRemovals) {
    std::vector<Attribute const*> attributes;
    // Name order differs from creation order here, since "Field10" sorts before "Field2"; a list
    // that merely appended would fail the check below.
    for (int i = 0; i < 40; ++i)
        attributes.push_back(
            props.CreateBasicAttribute("Field" + std::to_string(i), "User", true, T::kNumber));
    PropertyList list;
    std::map<Attribute const*, long> expected;
    // A fixed seed gives the same steps on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int step = 0; step < 2000; ++step) {
        Attribute const* attribute = attributes[random() % attributes.size()];
        long number = static_cast<long>(random() % 1000);
        // About one step in three removes, often an attribute that is absent, which must leave
        // both containers as they were.
        if (random() % 3 == 0) {
            list.Remove(attribute);
            expected.erase(attribute);
        } else {
            // A second Put for the same attribute must replace the value, just as the map does, or
            // the sizes would differ.
            list.Put(attribute, Value::ForInt(number));
            expected[attribute] = number;
        }
    }
    ASSERT_EQ(list.size(), expected.size());
    for (Attribute const* attribute : attributes) {
        ValueRef value = list.Get(attribute);
        // Presence is compared first, so a lost value and a leftover one both stop the test here.
        ASSERT_EQ(static_cast<bool>(value), expected.contains(attribute));
        if (value) {
            EXPECT_EQ(value->AsLong(), expected[attribute]);
        }
    }
    std::vector<std::string> names;
    for (auto const& [attribute, value] : list.Entries()) names.push_back(attribute->Name());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    list.DeleteValues();
    EXPECT_EQ(list.size(), 0u);
    // An empty list answers with an empty reference instead of failing.
    EXPECT_FALSE(list.Get(attributes.front()));
}

TEST_F(Notes, CloneFromCopiesIndependentValues) {
    note->SetLong("Width", 5);
    other->Properties().CloneFrom(note->Properties());
    EXPECT_EQ(other->GetLong("Width"), 5);
    // This compares the references, not the numbers: both notes hold 5, but in separate Value
    // objects, so a later change to one cannot show in the other.
    EXPECT_NE(other->Properties().Get(width), note->Properties().Get(width));
    note->SetLong("Width", 6);
    EXPECT_EQ(other->GetLong("Width"), 5);
}

TEST_F(Notes, ClonedValuesByNameAreCopiesAndUnknownNamesGiveEmptyText) {
    note->SetLong("Width", 5);
    ValueRef copy = note->CreateClonedValue("Width");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->AsLong(), 5);
    EXPECT_NE(copy.get(), note->Get("Width").get());
    ValueRef unknown = note->CreateClonedValue("NoSuchAttribute");
    // An unknown name still gives a usable value, so callers get empty text and not a null
    // reference.
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->AsString(), "");
}

TEST_F(Notes, CopyAttributesToCopiesOnlyWhatCannotInherit) {
    note->Set("Color", "red");
    note->SetLong("Width", 5);
    note->SetLong("ID", 99);
    long otherID = other->GetLong("ID");
    note->Properties().CopyAttributesTo(other);
    EXPECT_EQ(other->GetString("Color"), "red");
    // Width can inherit, so it is left out and other keeps reading the default.
    EXPECT_EQ(other->GetLong("Width"), 0);
    // ID cannot inherit either, yet it is held back, since each note must keep its own identity.
    EXPECT_EQ(other->GetLong("ID"), otherID);
}

TEST_F(Notes, CopyingAttributesFromANoteTakesItsOwnValuesThatCannotInherit) {
    note->Set("Color", "red");
    note->SetLong("Width", 5);
    // The same rule as CopyAttributesTo, called from the receiving side.
    other->CopyAttributesFrom(note);
    EXPECT_EQ(other->GetString("Color"), "red");
    EXPECT_EQ(other->GetLong("Width"), 0);
}

TEST_F(Notes, DeletingAPrototypeLeavesNoDanglingLink) {
    Node* doomed = Node::Create("Doomed", document.Root());
    doomed->SetLong("Width", 4);
    note->SetPrototype(doomed);
    // The note has no Width of its own and reads 4 through its prototype. Once that is deleted the
    // link must become null, and the value falls back to the default of 0.
    EXPECT_EQ(note->GetLong("Width"), 4);
    delete doomed;
    EXPECT_EQ(note->GetPrototype(), nullptr);
    EXPECT_EQ(note->GetLong("Width"), 0);
}

TEST_F(Notes, PlacesNewNotesAfterTheirElder) {
    Node* third = Node::Create("Third", document.Root(), note);
    EXPECT_EQ(note->Brother(), third);
    EXPECT_EQ(third->Brother(), other);
    // With no elder given, a new note goes first, so the order is now First, Note, Third, Other.
    EXPECT_EQ(Node::Create("First", document.Root())->Brother(), note);
}

}  // namespace
}  // namespace weft
