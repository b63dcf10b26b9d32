/*
 * Exercises the registry of attribute definitions, first on its own and then through
 * AttributeInfo, which answers the same questions for a document or a note. The Registry fixture
 * builds a small tree in which groups and attributes differ in visibility, so that lookups, lists
 * and menus can be compared with exact results. The Facade fixture works on a document's registry
 * and adds notes, because renaming and inheritance there affect stored values. The last test
 * renames an attribute on one thread while another thread writes out a note.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "foundation/menus/SMenu.h"
#include "foundation/xml/XMLWriter.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/BasicAttribute.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {
namespace {

using T = AttributeType;
using Names = std::vector<std::string>;

// Keeps the conflict messages the registry reports.
class RecordingProps : public Props {
public:
    // Overrides the registry's reporting hook, so a conflict ends up in a list that a test can
    // compare word for word.
    void SignalString_(std::string const& text) override { messages.push_back(text); }
    Names messages;
};

// A registry with two visible groups, a hidden group, "HTML" and "User".
class Registry : public ::testing::Test {
protected:
    // Each category is created before its members, since creation under an unknown category gives
    // null. The chained calls below would then dereference that null. Later tests depend on these
    // exact names, flags and types.
    Registry() {
        props.CreateBasicAttribute("System", props.Root(), false, T::kString);
        props.CreateBasicAttribute("General", "System", false, T::kString);
        props.CreateBasicAttribute("Name", "General", true, T::kString);
        props.CreateBasicAttribute("Created", "General", false, T::kDate);
        props.CreateBasicAttribute("Appearance", "System", false, T::kString);
        props.CreateBasicAttribute("Width", "Appearance", true, T::kNumber);
        // A hidden attribute in a visible group: it must be missing from the group's list, from
        // completions and from the sort menu, while "Width" beside it is shown.
        props.CreateBasicAttribute("WindowPlace", "Appearance", true, T::kString)->Hide(true);
        // Here the group itself is invisible. It drops out of the categories and the menu together
        // with its member "Inner", which has no flag of its own.
        props.CreateBasicAttribute("Secret", "System", false, T::kString)->VisibleInEditor(false);
        props.CreateBasicAttribute("Inner", "Secret", true, T::kString);
        props.CreateBasicAttribute("HTML", "System", false, T::kString);
        props.CreateBasicAttribute("HTMLExportFileName", "HTML", true, T::kString);
        props.CreateBasicAttribute("Empty", "System", false, T::kString);  // no sons: not a group
        props.CreateBasicAttribute("User", props.Root(), false, T::kString);
        // The definitions were created in no particular order. The lists and menus compared below
        // expect names in alphabetical order.
        props.Sort();
    }

    RecordingProps props;
};

TEST(Props, ANewRegistryHoldsTheRootAndThePlaceholder) {
    Props props;
    // The tree holds two nodes but the count is 1. The root can be looked up as "anything" and is
    // counted; the placeholder is neither found by its name nor counted.
    EXPECT_EQ(props.GetCount(), 1);
    EXPECT_TRUE(props.Has("anything"));
    EXPECT_FALSE(props.Has("NoSuchAttribute"));
    // A failed lookup gives the placeholder, never null, so callers have to ask IsValid instead of
    // comparing the pointer with null.
    Attribute* unknown = props.GetAttribute("Color");
    EXPECT_EQ(unknown->Name(), "NoSuchAttribute");
    EXPECT_FALSE(unknown->IsValid());
    EXPECT_EQ(unknown->Father(), props.Root());
    // The placeholder can't be entered as a definition. Otherwise failed lookups and a real
    // attribute could no longer be told apart.
    EXPECT_EQ(props.AddAttribute(unknown), nullptr);
}

TEST_F(Registry, LooksUpExactNames) {
    EXPECT_TRUE(props.GetAttribute("Name")->IsValid());
    // Lookups take the name as it is: case counts and blanks are not removed. Creation and
    // renaming do remove blanks, so a caller holding unclean text can create an attribute and then
    // fail to find it by that same text.
    EXPECT_FALSE(props.GetAttribute("name")->IsValid());
    EXPECT_FALSE(props.GetAttribute(" Name")->IsValid());
}

TEST_F(Registry, CreatingTwiceInTheSameCategoryAnswersTheSameDefinition) {
    Attribute* first = props.CreateBasicAttribute("Mood", "User", true, T::kString);
    int count = props.GetCount();
    // The second request differs in both editability and type, and both are ignored: the existing
    // definition comes back unchanged as an editable string.
    Attribute* second = props.CreateBasicAttribute("Mood", "User", false, T::kNumber);
    EXPECT_EQ(first, second);
    EXPECT_EQ(props.GetCount(), count);
    EXPECT_TRUE(second->IsString());
    EXPECT_TRUE(second->IsEditable());
    // The name is cleaned to "Mood" before the check for an existing one. Checking the raw text
    // would let a second "Mood" through.
    EXPECT_EQ(props.CreateBasicAttribute(" Mo od", "User", true, T::kString), first);
    int filed = 0;
    // Walks the tree itself, because a definition filed twice under "User" would not show in a
    // lookup by name.
    for (Attribute* a = props.GetAttribute("User")->Son(); a != nullptr; a = a->Brother())
        filed += a == first;
    EXPECT_EQ(filed, 1);
    // Tree and name table must agree: every attribute filed here has to be the very one that its
    // name leads to.
    for (Attribute* a = props.GetAttribute("User")->Son(); a != nullptr; a = a->Brother())
        EXPECT_EQ(props.GetAttribute(a->Name()), a) << a->Name() << " is filed but not found";
}

TEST_F(Registry, CreatingUnderAnotherCategoryIsAConflict) {
    // Null means refusal. The name is taken under "General", and an existing definition is neither
    // moved nor returned to a caller who asked for another category.
    EXPECT_EQ(props.CreateBasicAttribute("Name", "User", true, T::kString), nullptr);
    EXPECT_EQ(props.messages, Names{"<Name> exists, but isn't descended from <User>"});
    EXPECT_EQ(props.GetAttribute("Name")->Category(), "General");
    // A category that doesn't exist is also refused, and the name must not be left half
    // registered, which the next check covers.
    EXPECT_EQ(props.CreateBasicAttribute("Mood", "Nowhere", true, T::kString), nullptr);
    EXPECT_FALSE(props.Has("Mood"));
}

TEST_F(Registry, TheTextDefinitionIsMadeOnceUnderItsCategory) {
    Attribute* text = props.CreateTextAttribute("Text", "General");
    // The assertion guards the calls after it and shows that a TextAttribute was made, not a basic
    // string attribute. The rules on repeats and conflicts match those for basic attributes.
    ASSERT_NE(dynamic_cast<TextAttribute*>(text), nullptr);
    EXPECT_EQ(text->Category(), "General");
    EXPECT_EQ(props.CreateTextAttribute("Text", "General"), text);
    EXPECT_EQ(props.CreateTextAttribute("Text", "User"), nullptr);
    EXPECT_EQ(props.CreateTextAttribute("Body", "Nowhere"), nullptr);
}

TEST_F(Registry, RenamingCleansResortsAndRefusesTakenNames) {
    Attribute* mood = props.CreateBasicAttribute("Mood", "User", true, T::kString);
    props.CreateBasicAttribute("Aim", "User", true, T::kString);
    // The blank is removed, so "Deep Mood" is stored as "DeepMood". The definition keeps its
    // address, and pointers held elsewhere stay usable across a rename.
    EXPECT_TRUE(props.Rename(mood, "Deep Mood"));
    EXPECT_EQ(props.GetAttribute("DeepMood"), mood);
    EXPECT_FALSE(props.Has("Mood"));
    // "Mood" was created before "Aim", so this order shows that the category is sorted again.
    EXPECT_EQ(props.AttributesFor("User"), (Names{"Aim", "DeepMood"}));
    // A taken name is refused and the attribute keeps its old one.
    EXPECT_FALSE(props.Rename(mood, "Aim"));
    EXPECT_EQ(mood->Name(), "DeepMood");
    EXPECT_EQ(props.GetAttribute("DeepMood"), mood);
    EXPECT_NE(props.GetAttribute("Aim"), mood);
}

TEST_F(Registry, RemovedDefinitionsStayInTheTree) {
    Attribute* width = props.GetAttribute("Width");
    // Removal only takes the name out of the table. The object lives on and is returned, and
    // looking it up by pointer still succeeds where the lookup by name fails.
    EXPECT_EQ(props.RemoveAttribute(width), width);
    EXPECT_FALSE(props.Has("Width"));
    EXPECT_TRUE(props.Has(width));
    // Renaming enters it again, even under the name it had.
    EXPECT_TRUE(props.Rename(width, "Width"));
    EXPECT_EQ(props.GetAttribute("Width"), width);
}

// The definitions kept for new notes follow every change of the names, as lookups by name do.
TEST_F(Registry, CommonDefinitionsFollowEveryChangeOfNames) {
    // Compares each of the seven stored pointers with a fresh lookup of its name. For a name not
    // defined at the time, such as "Modified" at the start, the lookup gives the placeholder, and
    // the stored pointer must be that placeholder too, not null or a stale definition.
    auto expectLookups = [this](char const* after) {
        CommonAttributes const& common = props.Common();
        struct Name {
            // A pointer to member, so that one loop can cover all seven fields. In the comparison
            // below the plain member access binds tighter than the pointer-to-member operator, so
            // no brackets are needed.
            Attribute* CommonAttributes::*which;
            char const* text;
        } const names[] = {
            {&CommonAttributes::name, "Name"},         {&CommonAttributes::created, "Created"},
            {&CommonAttributes::modified, "Modified"}, {&CommonAttributes::identity, "ID"},
            {&CommonAttributes::creator, "Creator"},   {&CommonAttributes::xpos, "Xpos"},
            {&CommonAttributes::ypos, "Ypos"},
        };
        for (auto const& name : names) EXPECT_EQ(common.*name.which, props.GetAttribute(name.text)) << after;
    };
    expectLookups("the fixture");
    Attribute* name = props.GetAttribute("Name");
    // Once "Name" is called "Title", the common entry must fall back to the placeholder. Keeping
    // the old pointer would still reach a valid attribute, but one of another name.
    ASSERT_TRUE(props.Rename(name, "Title"));
    expectLookups("renaming Name away");
    props.CreateBasicAttribute("Modified", "General", false, T::kDate);
    expectLookups("adding Modified");
    ASSERT_TRUE(props.Rename(name, "Name"));
    expectLookups("renaming back");
    props.RemoveAttribute(props.GetAttribute("Created"));
    expectLookups("removing Created");
    props.Clear();
    expectLookups("clearing");
}

TEST_F(Registry, ListsCategoriesAndCompletions) {
    // "Secret" is left out as invisible and "Empty" for having no sons. "User" is listed although
    // it has none here; the last line of this test shows that a registry without any definitions
    // lists it too.
    EXPECT_EQ(props.Categories(), (Names{"Appearance", "General", "HTML", "User"}));
    EXPECT_EQ(props.AttributesFor("Appearance"), Names{"Width"});
    // The prefix is matched without regard to case, unlike a full lookup. "WindowPlace" also
    // begins with these letters but is hidden.
    EXPECT_EQ(props.AttributesStartingWith("wi"), Names{"Width"});
    EXPECT_EQ(props.AttributesStartingWith("Gen"), Names{});  // categories are never listed
    EXPECT_EQ(Props().Categories(), Names{"User"});
}

TEST_F(Registry, SetsDefaultsByName) {
    EXPECT_TRUE(props.SetDefault("Width", "12"));
    EXPECT_EQ(props.GetAttribute("Width")->GetDefaultValueAsString(), "12");
    EXPECT_FALSE(props.SetDefault("Unknown", "12"));
}

// Flattens a menu into pairs of title and enabled state, which makes its order and its headings
// comparable in one step.
std::vector<std::pair<std::string, bool>> Items(SMenu const& menu) {
    std::vector<std::pair<std::string, bool>> items;
    for (int i = 0; i < menu.GetCount(); ++i) items.emplace_back(menu.GetString(i), menu.IsEnabled(i));
    return items;
}

TEST_F(Registry, TheSortMenuListsUserThenVisibleGroups) {
    props.CreateBasicAttribute("Mood", "User", true, T::kString);
    SMenu menu;
    props.BuildMenu(menu, false);
    auto items = Items(menu);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].first, "don\u2019t sort");
    std::vector<std::string> titles;
    for (auto const& [title, enabled] : items) titles.push_back(title);
    // The separator's text is taken from the menu, so the test doesn't depend on how it is
    // spelled. The comparison thus proves something only for the second separator, which must
    // equal the first.
    std::string separator = menu.GetString(1);
    // "User" comes first and is set apart by the separators; the groups of "System" follow by
    // name. "HTML", "Secret" and the hidden "WindowPlace" are absent, while "Empty" appears with
    // nothing beneath it, so this menu follows other rules than Categories.
    EXPECT_EQ(titles, (Names{"don\u2019t sort", separator, "User", "Mood", separator, "Appearance", "Width",
                             "Empty", "General", "Created", "Name"}));
    EXPECT_FALSE(items[2].second);  // "User" is a heading
    EXPECT_FALSE(items[5].second);  // so is "Appearance"
    EXPECT_TRUE(items[6].second);
    SMenu editable;
    props.BuildMenu(editable, true);
    // "Created" is defined as not editable. An index of -1 means that the title isn't in the menu.
    EXPECT_EQ(editable.IndexOf("Created"), -1);
}

TEST_F(Registry, ACategoryMenuIsBuiltOnce) {
    SMenu menu;
    props.BuildMenu(menu, "General");
    EXPECT_EQ(menu.GetCount(), 2);
    // The choice serves as a marker. Building the menu a second time must neither append the two
    // attributes again, giving 4 items, nor reset the choice.
    menu.SetCurrentItem(1);
    props.BuildMenu(menu, "General");
    EXPECT_EQ(menu.GetCount(), 2);
    EXPECT_EQ(menu.GetCurrentItem(), 1);
}

TEST_F(Registry, TheDateMenuListsDateAttributes) {
    SMenu menu;
    props.BuildDateMenu(menu, "Created");
    // "Created" is the one date attribute in the fixture, so strings and numbers have been
    // filtered out.
    EXPECT_EQ(menu.GetCount(), 1);
    EXPECT_EQ(menu.Current(), "Created");
}

TEST(AttributeInfo, WithoutADocumentUsesTheEmptyRegistry) {
    // The cast picks the constructor. AttributeInfo can also be made from a note, so a bare
    // nullptr would not say which pointer type is meant.
    AttributeInfo info(static_cast<Hypertext*>(nullptr));
    EXPECT_TRUE(info.Invalid());
    EXPECT_FALSE(info.GetAttribute("Name")->IsValid());
    EXPECT_FALSE(info.HasAttribute("Name"));
    EXPECT_EQ(info.GetDefaultValueOf("Name"), "");
    EXPECT_EQ(info.Categories(), Names{"User"});
    // Without a document the answers are fixed fallbacks: category "General", type 0, string and
    // read-only. They don't mean that "Name" exists, which HasAttribute denies above.
    EXPECT_EQ(info.CategoryForAttribute("Name"), "General");
    EXPECT_EQ(info.GetAttributeType("Name"), 0);
    EXPECT_TRUE(info.IsStringAttribute("Name"));
    EXPECT_TRUE(info.AttributeIsReadOnly("Name"));
}

class Facade : public ::testing::Test {
protected:
    Facade() {
        props.CreateBasicAttribute("System", props.Root(), false, T::kString);
        props.CreateBasicAttribute("General", "System", false, T::kString);
        props.CreateBasicAttribute("User", props.Root(), false, T::kString);
        props.CreateBasicAttribute("KeyAttributes", "General", true, T::kSet);
        props.CreateBasicAttribute("Flag", "User", true, T::kBoolean)->SetDefaultBoolean(true);
        props.CreateBasicAttribute("Zero", "User", true, T::kString)->SetDefault("0");
        props.CreateBasicAttribute("Due", "User", true, T::kDate);
        props.CreateBasicAttribute("Mood", "User", true, T::kString);
        props.CreateBasicAttribute("Aim", "User", true, T::kString);
        first = Node::Create("First", document.Root());
        second = Node::Create("Second", document.Root(), first);
    }

    // Must stay ahead of the two members below, as their initialisers use it and members are
    // initialised in the order of declaration.
    Hypertext document;
    Props& props = *document.AttributeStorage();
    AttributeInfo info{&document};
    Node* first;
    Node* second;
};

TEST_F(Facade, ReadsDefaultsAsStoredText) {
    EXPECT_TRUE(info.GetDefaultBooleanValueOf("Flag"));
    // The default is the text "0", which reads as false even though it isn't empty.
    EXPECT_FALSE(info.GetDefaultBooleanValueOf("Zero"));
    EXPECT_EQ(info.GetDefaultValueOf("Due"), "never");
    EXPECT_FALSE(info.GetDefaultBooleanValueOf("Unknown"));
    EXPECT_EQ(info.CategoryForAttribute("Mood"), "User");
    // An unknown name leads to the placeholder, whose father is the root, and the root's name is
    // "anything".
    EXPECT_EQ(info.GetCategoryFor("Unknown"), "anything");
    EXPECT_TRUE(info.HasUserAttributes());
}

TEST_F(Facade, RenamingMovesTheCleanedNameToTheEndOfKeyAttributeLists) {
    first->Set("KeyAttributes", "Mood;Aim");
    second->Set("KeyAttributes", "Aim");
    // The old name is taken out and the cleaned new one appended, so "Mood;Aim" becomes
    // "Aim;DeepMood" and the position is lost. The second note's list never held the name and
    // stays as it was.
    EXPECT_TRUE(info.RenameAttribute(props.GetAttribute("Mood"), "Deep Mood"));
    EXPECT_EQ(first->GetString("KeyAttributes"), "Aim;DeepMood");
    EXPECT_EQ(second->GetString("KeyAttributes"), "Aim");
    // A refused rename touches no list.
    EXPECT_FALSE(info.RenameAttribute(props.GetAttribute("DeepMood"), "Aim"));
    EXPECT_EQ(first->GetString("KeyAttributes"), "Aim;DeepMood");
}

TEST_F(Facade, CannotInheritMakesNotesReadTheDefault) {
    props.GetAttribute("Mood")->SetDefault("calm");
    // The second note now inherits from the first, which the first check confirms with "wild".
    // After inheritance is switched off for "Mood" it reads the default "calm", although its
    // prototype still holds the other value.
    second->SetPrototype(first);
    first->Set("Mood", "wild");
    EXPECT_EQ(second->GetString("Mood"), "wild");
    info.AttributeCannotInherit("Mood");
    EXPECT_EQ(second->GetString("Mood"), "calm");
}

TEST_F(Facade, NormalizesASetOnItsNote) {
    Attribute* tags = props.CreateBasicAttribute("Tags", "User", true, T::kSet);
    second->Set("Tags", "c;a;c");
    // Built from a note instead of a document, since normalising rewrites a value stored on that
    // note. The result is sorted and free of repeats: "c;a;c" becomes "a;c".
    AttributeInfo(second).NormalizeSet(tags);
    EXPECT_EQ(second->GetString("Tags"), "a;c");
}

TEST_F(Facade, ANoteListsItsValuesWhileAnAttributeIsRenamed) {
    Attribute* mood = props.GetAttribute("Mood");
    first->Set("Mood", "calm");
    first->Set("Aim", "far");
    // Names of different lengths, one too long to live inside the string object.
    std::string const names[] = {"MoodOfTheMomentWithAVeryLongName", "Temper"};
    // The thread refers to the test's local variables, so it has to be joined before they go.
    // Nothing between here and the join may leave the test early, an ASSERT included: destroying a
    // thread that is still joinable ends the program.
    std::thread renamer([&] {
        // Even steps give the long name and odd steps "Temper". The last step is 1999, which is
        // odd, so the final name is "Temper", as checked at the end.
        for (int i = 0; i < 2000; ++i) props.Rename(mood, names[i % 2]);
    });
    int wrong = 0;
    for (int i = 0; i < 2000; ++i) {
        std::ostringstream out;
        XMLWriter writer(out);
        first->WriteProperties(writer);
        std::string const text = out.str();
        bool listed = false;
        // "Mood" is accepted too, because a write may happen before the first rename. The quotes
        // in the search keep "Mood" from matching the beginning of the long name, so a torn or
        // shortened name isn't taken for a good one.
        for (auto const& name : {std::string("Mood"), names[0], names[1]})
            listed = listed || text.find("\"" + name + "\"") != std::string::npos;
        // "Aim" is never renamed and must be in each output. Failures are counted and reported
        // once after the join, not 2000 times from inside the loop.
        if (!listed || text.find("\"Aim\"") == std::string::npos) ++wrong;
    }
    renamer.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(mood->Name(), names[1]);
    EXPECT_EQ(props.GetAttribute(names[1]), mood);
}

}  // namespace
}  // namespace weft
