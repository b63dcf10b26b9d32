/*
 * Exercises the document inspector: system and user attributes, named colours, link types and
 * stamps. Each test sets a control, calls the handler the shell would call, and then looks at the
 * document's own tables or at the controls the pane refilled. Popups and fields do not notify the
 * pane by themselves, so a value that is set but not committed stands for text still being typed.
 * The fixture's document object counts modifications and rebuilds the stamp menu, which lets the
 * tests see whether an edit was announced as well as stored. Several tests run a chain of steps,
 * each relying on the state the last one left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "formats/settings/NodeSettings.h"
#include "foundation/menus/PopupButton.h"
#include "foundation/xml/XMLItem.h"
#include "inspectors/InspectorDocumentController.h"
#include "language/Language.h"
#include "inspectors/StampMenuValet.h"
#include "model/agents/StampList.h"
#include "model/expressions/Action.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Colors.h"
#include "model/document/Hypertext.h"
#include "model/links/LinkTypes.h"
#include "tests/inspectors/InspectorFixture.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft::test {
namespace {

// The document object rebuilds the stamp menu whenever stamps change, as the program's does.
class StampsDocument : public TestDocument {
public:
    // Counted so that a test can show that a refused edit announced nothing.
    void StampsHaveChanged() override {
        ++rebuilt;
        valet.update(hypertext);
    }
    // Not owned, and null until the fixture sets it to the document under test.
    Hypertext* hypertext = nullptr;
    StampMenuValet valet;
    int rebuilt = 0;
};

class DocumentPane : public InspectorTest {
protected:
    // The document object gets its hypertext before it is attached, so that a stamp change
    // announced from then on rebuilds the menu from the right document.
    DocumentPane() {
        owner->hypertext = document.get();
        document->SetDocument(owner);
        Open("system");
    }
    // The stamp menu is reached through a static function and outlives the fixture, so the valet
    // is given null while the document still exists.
    ~DocumentPane() override { owner->valet.update(nullptr); }

    InspectorDocumentController& pane =
        static_cast<InspectorDocumentController&>(inspector->pane(InspectorController::kDocument));
    InspectorDocumentController::Controls& c = pane.controls();
    std::shared_ptr<StampsDocument> owner = std::make_shared<StampsDocument>();

    // Selecting an item just moves the popup; the handler after it is what tells the pane. The
    // category is committed before the name is chosen.
    void ShowAttribute(char const* category, char const* name) {
        c.attributeKindButton->SelectItem(category);
        pane.changeKind();
        c.attributeNameButton->SelectItem(name);
        pane.changeAttribute();
    }
    // Checks the name as each keystroke would, without renaming; renameUserAttribute() or a change
    // of selection commits it.
    void TypeName(std::string const& text) {
        c.userAttributeNameField.text = text;
        pane.editedUserAttributeName();
    }
    // Items are counted from 0, which in the action menus is the menu's title and does nothing.
    void Act(std::shared_ptr<PopupButton> const& popup, int item, void (InspectorDocumentController::*action)()) {
        popup->SelectItem(item);
        (pane.*action)();
    }
    // Read from the document and not from the pane's table, so the tests see what was stored.
    std::vector<std::string> StampNames() const {
        std::vector<std::string> names;
        AttributeInfo(document.get()).GetStamps().Apply([&](Stamp const& stamp) { names.push_back(stamp.GetName()); });
        return names;
    }
    // The stamps go straight into the document's list, past the pane, so the pane has to be
    // updated afterwards.
    void AddStamps(std::initializer_list<char const*> names) {
        for (char const* name : names) AttributeInfo(document.get()).GetStamps().Add(Stamp(name, "$Color=\"red\""));
        pane.update();
    }
    // The document's own data changes through each edit that says so, and closing the window
    // offers to save, and autosave takes, only a document marked edited.
    struct Edit {
        char const* name;
        std::function<void()> make;
        bool edits;
    };
    // Each in turn, on what the ones before left.
    void ExpectMarked(std::vector<Edit> const& edits) {
        for (Edit const& edit : edits) {
            // Reset before each step, so an earlier mark cannot pass for this one's. The test
            // below is for more than 0 because one edit may mark the document more than once.
            owner->modified = 0;
            edit.make();
            EXPECT_EQ(owner->modified > 0, edit.edits) << edit.name;
        }
    }
    // Types the text into the field and commits it, as the shell does.
    void Commit(TextControl& field, std::string const& text, void (InspectorDocumentController::*commit)()) {
        field.text = text;
        (pane.*commit)();
    }
    void Tick(CheckControl& box, void (InspectorDocumentController::*commit)()) {
        box.state = CheckControl::kOn;
        (pane.*commit)();
    }
    // A separator appears as "-", so the expected lists can show where it stands.
    std::vector<std::string> MenuTitles() const {
        std::vector<std::string> titles;
        for (MenuItem const& item : StampMenuValet::stampMenu().Items())
            titles.push_back(item.separator ? "-" : item.title);
        return titles;
    }
};

// System attributes.

TEST_F(DocumentPane, AStoredCategoryIsChosenAgainAndOneThatVanishedLeavesGeneral) {
    struct Case {
        char const* stored;
        char const* shown;
    };
    for (Case const& test : {Case{"Map", "Map"}, Case{"NoSuchCategory", "General"}}) {
        // The stored setting is changed behind the pane's back; update() has to read it again, and
        // falls back to General when no such category exists.
        NodeSettings(document.get()).SystemAttributesCategory(test.stored);
        pane.update();
        EXPECT_EQ(c.attributeKindButton->SelectedTitle(), test.shown) << test.stored;
    }
}

TEST_F(DocumentPane, DefaultsThatCannotBeEditedAreMarkedInADisabledFieldAndStayAsTheyWere) {
    struct Case {
        char const* category;
        char const* name;
        char const* suffix;
        bool enabled;
    };
    // Created is read only and TextExportTemplate is a preference, so each has its suffix and a
    // disabled field. Checked is the ordinary case, with no suffix and an enabled field.
    for (Case const& test : {Case{"General", "Created", " (read only)", false},
                             Case{"Textual", "TextExportTemplate", " (preference)", false},
                             Case{"General", "Checked", "", true}}) {
        ShowAttribute(test.category, test.name);
        // Taken before any typing, so it serves both as the expected text and as the value that
        // has to survive.
        std::string const before = AttributeInfo(document.get()).GetDefaultValueOf(test.name);
        EXPECT_EQ(c.defaultValueField.text, before + test.suffix) << test.name;
        EXPECT_EQ(c.defaultValueField.enabled, test.enabled) << test.name;
        if (test.enabled) continue;
        // The field is disabled, but the handler is called all the same: it has to refuse by
        // itself and not rely on the control.
        c.defaultValueField.text = "changed";
        pane.changeDefault();
        EXPECT_EQ(AttributeInfo(document.get()).GetDefaultValueOf(test.name), before) << test.name;
    }
}

TEST_F(DocumentPane, TheDocumentationLineIsTheEntrysFirstLineCutAtThreeDashes) {
    // The names are chosen to overlap: "Name" must not pick up the entry for "Names", and "Nam"
    // must match neither. The entry for Name stops at the dashes, and Xray, without dashes, runs
    // to the end of its line and leaves out "next".
    std::string const text = "%%Name\nThe note's name---more\nsecond line\n%%Names\nplural\n%%Xray\nwhole line\nnext\n";
    struct Case {
        char const* name;
        char const* line;
    };
    for (Case const& test : {Case{"Name", "The note's name"}, Case{"Xray", "whole line"}, Case{"Nam", ""},
                             Case{"Missing", ""}})
        EXPECT_EQ(InspectorDocumentController::DocumentationFor(text, test.name), test.line) << test.name;
}

TEST_F(DocumentPane, SuggestedValuesShowOnlyForStringsSetsAndLists) {
    // Walks the type codes from the first to the last, so the codes have to stay consecutive with
    // kString lowest and kInterval highest.
    for (int type = AttributeType::kString; type <= AttributeType::kInterval; ++type)
        EXPECT_EQ(InspectorDocumentController::hasSuggestedValues(type),
                  type == AttributeType::kString || type == AttributeType::kSet || type == AttributeType::kList)
            << type;
}

TEST_F(DocumentPane, TogglingAKeyAttributeTogglesItOnEachSelectedNoteOnItsOwn) {
    ShowAttribute("General", "Checked");
    // With no note selected there is nothing to toggle the attribute on, so the button is
    // disabled.
    EXPECT_FALSE(c.keyAttributeButton.enabled);
    notes[0]->Set("KeyAttributes", "Checked");
    Select({notes[0], notes[1]});
    pane.update();
    EXPECT_TRUE(c.keyAttributeButton.enabled);
    EXPECT_EQ(c.keyAttributeButton.state, CheckControl::kOff);
    // The two notes start out different, which shows as Off. Toggling does not make them alike:
    // the note that had Checked loses it and the other gains it.
    pane.toggleKeyAttribute();
    EXPECT_EQ(Value(notes[0], "KeyAttributes"), "");
    EXPECT_EQ(Value(notes[1], "KeyAttributes"), "Checked");
}

TEST_F(DocumentPane, EditingABuiltInAttributeMarksTheDocumentEditedAndLookingDoesNot) {
    using P = InspectorDocumentController;
    // The default and the suggested values go to whatever attribute the search for "Che" left
    // showing. The last step types into a read-only attribute, and the refusal must leave the
    // document unmarked too.
    ExpectMarked({
        {"category", [&] { ShowAttribute("Map", "Xpos"); }, false},
        {"search", [&] { Commit(c.searchField, "Che", &P::findAttribute); }, false},
        {"default", [&] { Commit(c.defaultValueField, "true", &P::changeDefault); }, true},
        {"suggested values", [&] { Commit(c.suggestedValueField, "true;false", &P::changeSuggested); }, true},
        {"read-only default", [&] { ShowAttribute("General", "Created"); }, false},
        {"typed read-only default", [&] { Commit(c.defaultValueField, "x", &P::changeDefault); }, false},
    });
}

// Lower-case "nam" finds "Name", so case does not count. Searching is mere looking: the remembered
// selection stays empty, and text that matches nothing leaves the attribute shown before.
TEST_F(DocumentPane, SearchingShowsTheFirstAttributeBeginningWithTheTextAndStoresNothing) {
    c.searchField.text = "nam";
    pane.findAttribute();
    EXPECT_EQ(c.attributeNameButton->SelectedTitle(), "Name");
    EXPECT_EQ(c.attributeKindButton->SelectedTitle(), "General");
    EXPECT_EQ(NodeSettings(document.get()).SystemAttributesSelection(), "");
    c.searchField.text = "qqqq";
    pane.findAttribute();
    EXPECT_EQ(c.attributeNameButton->SelectedTitle(), "Name");
}

// User attributes.

class UserAttributes : public DocumentPane {
protected:
    // Item 2 of the action menu makes a new attribute, which is then renamed, so each of these
    // tests starts with one user attribute called "Due" on show.
    UserAttributes() {
        Act(c.userAttributeActionButton, 2, &InspectorDocumentController::userAttributeAction);
        TypeName("Due");
        pane.renameUserAttribute();
    }
};

TEST_F(UserAttributes, ATypedNameIsCheckedAsItIsTypedAndLosesALeadingDollar) {
    struct Case {
        char const* typed;
        char const* left;
        char const* message;
    };
    // The order of the checks shows in "1 b": it breaks two rules and the one about spaces is
    // reported. "Due" is accepted because it is the shown attribute's own name, while "Name"
    // belongs to another attribute.
    for (Case const& test : {Case{"$Due2", "Due2", ""}, Case{"Due", "Due", ""}, Case{"", "", "Can’t be empty"},
                             Case{"a b", "a b", "Can’t contain spaces"}, Case{"1 b", "1 b", "Can’t contain spaces"},
                             Case{"1b", "1b", "Must begin with an ASCII letters"},
                             Case{"Name", "Name", "Already in use"}}) {
        TypeName(test.typed);
        EXPECT_EQ(c.userAttributeNameField.text, test.left) << test.typed;
        EXPECT_EQ(c.userAttributeErrorField.text, test.message) << test.typed;
        // Made a std::string so that the text is compared and not the pointers.
        EXPECT_EQ(c.userAttributeNameRefused, std::string(test.message) != "") << test.typed;
    }
}

// No note is selected here, so the rewriting cannot depend on the selection. In "Name;Due" just
// the one entry changes, and its place in the list is kept.
TEST_F(UserAttributes, ARenameRewritesEveryKeyAttributeList) {
    notes[0]->Set("KeyAttributes", "Name;Due");
    notes[2]->Set("KeyAttributes", "Due");
    TypeName("$Deadline");
    pane.renameUserAttribute();
    EXPECT_EQ(c.userAttributeButton->SelectedTitle(), "Deadline");
    // Looking up an unknown name still gives an object to call; IsValid() is what tells whether
    // the attribute exists.
    EXPECT_FALSE(AttributeInfo(document.get()).GetAttribute("Due")->IsValid());
    EXPECT_EQ(Value(notes[0], "KeyAttributes"), "Name;Deadline");
    EXPECT_EQ(Value(notes[2], "KeyAttributes"), "Deadline");
}

TEST_F(UserAttributes, CreatingTwiceKeepsOneNewAttributeAndItsOldNameIsRefused) {
    // The second round finds NewAttribute already there and shows it instead of adding another.
    for (int time = 0; time < 2; ++time)
        Act(c.userAttributeActionButton, 2, &InspectorDocumentController::userAttributeAction);
    std::vector<std::string> const users = AttributeInfo(document.get()).AttributesFor("User");
    EXPECT_EQ(std::count(users.begin(), users.end(), "NewAttribute"), 1);
    EXPECT_EQ(c.userAttributeButton->SelectedTitle(), "NewAttribute");
    // Refused here although it was accepted while Due was on show: the name now belongs to a
    // different attribute.
    TypeName("Due");
    EXPECT_EQ(c.userAttributeErrorField.text, "Already in use");
    TypeName("Cost");
    pane.renameUserAttribute();
    EXPECT_TRUE(AttributeInfo(document.get()).GetAttribute("Cost")->IsValid());
    EXPECT_FALSE(AttributeInfo(document.get()).GetAttribute("NewAttribute")->IsValid());
}

TEST_F(UserAttributes, ChoosingAnotherAttributeCommitsTheTypedNameAndDescriptionFirst) {
    Act(c.userAttributeActionButton, 2, &InspectorDocumentController::userAttributeAction);
    TypeName("Cost");
    pane.renameUserAttribute();
    TypeName("Price");
    c.userAttributeDescriptionField.text = "what it costs";
    // By the time the handler runs, the popup already reads "Due". The typed name and description
    // therefore have to go to the attribute shown before, Cost, and not to the popup's current
    // choice.
    c.userAttributeButton->SelectItem("Due");
    pane.selectUserAttribute();
    Attribute const* renamed = AttributeInfo(document.get()).GetAttribute("Price");
    ASSERT_TRUE(renamed->IsValid());
    EXPECT_EQ(renamed->Description(), "what it costs");
    EXPECT_EQ(c.userAttributeButton->SelectedTitle(), "Due");
}

// The type code is used directly as the item number, so the popup's order has to follow the codes.
// The sequential switch is disabled for a new attribute and opens up once the type is a number.
TEST_F(UserAttributes, TheTypeItemIsTheTypeCodeAndOnlyNumbersCanBeSequential) {
    EXPECT_FALSE(c.userAttributeSequentialButton.enabled);
    Act(c.userAttributeTypeButton, AttributeType::kInterval, &InspectorDocumentController::changeUserAttributeType);
    EXPECT_EQ(AttributeInfo(document.get()).GetAttribute("Due")->GetType(), AttributeType::kInterval);
    Act(c.userAttributeTypeButton, AttributeType::kNumber, &InspectorDocumentController::changeUserAttributeType);
    EXPECT_TRUE(c.userAttributeSequentialButton.enabled);
}

TEST_F(UserAttributes, EveryChangeOfADefinitionMarksTheDocumentEdited) {
    using P = InspectorDocumentController;
    // Choosing an attribute commits pending text, so the same call is expected to mark the
    // document in some steps and not in others.
    auto choose = [&](char const* name) {
        c.userAttributeButton->SelectItem(name);
        pane.selectUserAttribute();
    };
    auto number = [&] { Act(c.userAttributeTypeButton, AttributeType::kNumber, &P::changeUserAttributeType); };
    // "New again" just shows the attribute already made, and setting the same type twice changes
    // nothing. Later, "when" is stored on Due as Cost is chosen, and Cost becomes Price as Due is
    // chosen. Deleting then removes Due, which is on show, and leaves Price alone.
    ExpectMarked({
        {"new", [&] { Act(c.userAttributeActionButton, 2, &P::userAttributeAction); }, true},
        {"new again", [&] { Act(c.userAttributeActionButton, 2, &P::userAttributeAction); }, false},
        {"rename", [&] { Commit(c.userAttributeNameField, "Cost", &P::renameUserAttribute); }, true},
        {"type", number, true},
        {"same type", number, false},
        {"sequential", [&] { Tick(c.userAttributeSequentialButton, &P::changeUserAttributeSequential); }, true},
        {"default", [&] { Commit(c.userAttributeDefaultValueField, "3", &P::changeUserAttributeDefault); }, true},
        {"suggested values",
         [&] { Commit(c.userAttributeSuggestedValueField, "1;2", &P::changeUserAttributeSuggestion); }, true},
        {"description", [&] { Commit(c.userAttributeDescriptionField, "costs", &P::changeDescription); }, true},
        {"choosing another", [&] { choose("Due"); }, false},
        {"choosing another after typing a description",
         [&] { c.userAttributeDescriptionField.text = "when"; choose("Cost"); }, true},
        {"choosing another after typing a name", [&] { TypeName("Price"); choose("Due"); }, true},
        {"delete", [&] { Act(c.userAttributeActionButton, 1, &P::userAttributeAction); }, true},
    });
    EXPECT_EQ(AttributeInfo(document.get()).AttributesFor("User"), std::vector<std::string>{"Price"});
}

// Item 1 deletes at once, with no question to answer in between.
TEST_F(UserAttributes, DeletingRemovesTheShownAttributeWithoutAsking) {
    Act(c.userAttributeActionButton, 1, &InspectorDocumentController::userAttributeAction);
    EXPECT_FALSE(AttributeInfo(document.get()).GetAttribute("Due")->IsValid());
    EXPECT_TRUE(AttributeInfo(document.get()).AttributesFor("User").empty());
}

// Named colours.

class NamedColours : public DocumentPane {
protected:
    // The colours go into the table directly, so update() has to list them before "sky" can be
    // selected. Channels have 16 bits, so 0xFFFF in blue reads back as "#0000ff".
    NamedColours() {
        document->GetColorTable()->Add("normal", PColor(0, 0, 0));
        document->GetColorTable()->Add("sky", PColor(0, 0, 0xFFFF));
        pane.update();
        c.colorButton->SelectItem("sky");
        pane.changeSelectedColor();
    }
};

TEST_F(NamedColours, NormalIsNeverAChoice) {
    // "normal" is in the table, so it is the menu that leaves it out; IndexOf gives -1 for a title
    // it does not have.
    EXPECT_EQ(c.colorButton->GetMenu().IndexOf("normal"), -1);
    EXPECT_GE(c.colorButton->GetMenu().IndexOf("sky"), 0);
    EXPECT_EQ(c.colorNameField.text, "sky");
}

TEST_F(NamedColours, TypedColourTextIsStoredAndShownInItsWrittenForm) {
    c.colorField.text = "#FF0000";
    // true takes the colour from the text field, false from the swatch. The field is then filled
    // from the stored colour, which turns "#FF0000" into "#ff0000".
    pane.changeColor(true);
    EXPECT_EQ(document->TranslateColor("sky").AsString(), "#ff0000");
    EXPECT_EQ(c.colorField.text, "#ff0000");
    // Text that is no colour is not refused: it replaces the colour with BadColor.
    c.colorField.text = "no colour at all";
    pane.changeColor(true);
    EXPECT_EQ(document->TranslateColor("sky").AsString(), PColor::BadColor().AsString());
}

// A quarter opaque red goes in, and the same red at full opacity is stored: alpha is replaced, not
// blended into the channels.
TEST_F(NamedColours, ATranslucentWellColourIsStoredOpaque) {
    c.swatch.colour = PColor(0xFFFF, 0, 0, 0.25);
    pane.changeColor(false);
    EXPECT_EQ(document->TranslateColor("sky").Alpha(), 1);
    EXPECT_EQ(document->TranslateColor("sky").AsString(), "#ff0000");
}

TEST_F(NamedColours, AddingTwiceKeepsOneGreyNewColourAndRenamingOntoAnotherChangesNothing) {
    // The second round finds "new color" in the table and selects it again, so its name stays
    // unique.
    for (int time = 0; time < 2; ++time) {
        Act(c.colorActionButton, 2, &InspectorDocumentController::colorMenu);
        EXPECT_EQ(c.colorButton->SelectedTitle(), "new color");
    }
    EXPECT_EQ(document->TranslateColor("new color").AsString(), "#999999");
    // The name is taken, so neither entry may move: the new colour stays grey and sky stays blue.
    // "stone" is free, and the rename goes through.
    c.colorNameField.text = "sky";
    pane.renameColor();
    EXPECT_EQ(document->TranslateColor("new color").AsString(), "#999999");
    EXPECT_EQ(document->TranslateColor("sky").AsString(), "#0000ff");
    c.colorNameField.text = "stone";
    pane.renameColor();
    EXPECT_FALSE(document->GetColorTable()->Has("new color"));
    EXPECT_EQ(c.colorButton->SelectedTitle(), "stone");
}

TEST_F(NamedColours, EveryChangeOfTheColourTableMarksTheDocumentEdited) {
    using P = InspectorDocumentController;
    // One entry carries through the chain: sky turns red, then green from the swatch, then becomes
    // ocean. The attempt to call it "normal" fails and leaves the document unmarked. "New" selects
    // the colour it adds, so "delete" removes that one, and ocean is still green at the end.
    ExpectMarked({
        {"typed colour", [&] { c.colorField.text = "#FF0000"; pane.changeColor(true); }, true},
        {"well colour", [&] { c.swatch.colour = PColor(0, 0xFFFF, 0); pane.changeColor(false); }, true},
        {"rename", [&] { Commit(c.colorNameField, "ocean", &P::renameColor); }, true},
        {"rename onto another", [&] { Commit(c.colorNameField, "normal", &P::renameColor); }, false},
        {"new", [&] { Act(c.colorActionButton, 2, &P::colorMenu); }, true},
        {"delete", [&] { Act(c.colorActionButton, 1, &P::colorMenu); }, true},
        {"the menu's title", [&] { Act(c.colorActionButton, 0, &P::colorMenu); }, false},
        {"choosing a colour", [&] { c.colorButton->SelectItem("ocean"); pane.changeSelectedColor(); }, false},
    });
    EXPECT_EQ(document->TranslateColor("ocean").AsString(), "#00ff00");
    EXPECT_FALSE(document->GetColorTable()->Has("new color"));
}

// Link types.

class LinkTypesTab : public DocumentPane {
protected:
    // The required type is built from XML, which carries the flag as an attribute; "x" is an
    // ordinary type beside it. Both are added before update() so that the popup lists them.
    LinkTypesTab() {
        XMLItem required("linkType", nullptr);
        required.AddAttribute("name", "*required");
        required.AddAttribute("required", "true");
        types->Add(&required);
        types->Add(LinkType("x"));
        pane.update();
    }
    void Show(char const* name) {
        c.linkTypeButton->SelectItem(name);
        pane.selectLinkType();
    }
    // Shared with the document, so changes made through the pane can be read here without fetching
    // the table again.
    std::shared_ptr<LinkTypes> types = document->GetLinkTypes();
};

TEST_F(LinkTypesTab, TheDeleteItemNamesTheTypeAndIsDisabledForARequiredOne) {
    Show("x");
    // Kept across the next Show, so the pane has to change this item in place; replacing the
    // menu's items would leave the pointer dangling.
    MenuItem const* remove = c.linkActionButton->GetMenu().Item(1);
    EXPECT_EQ(remove->title, "Delete “x”");
    EXPECT_TRUE(remove->enabled);
    EXPECT_TRUE(c.linkNameField.enabled);
    Show("*required");
    EXPECT_EQ(remove->title, "Delete “*required”");
    EXPECT_FALSE(remove->enabled);
    EXPECT_FALSE(c.linkNameField.enabled);
    // Called although the item is disabled, to show that the handler itself spares a required
    // type.
    Act(c.linkActionButton, 1, &InspectorDocumentController::linkMenu);
    EXPECT_TRUE(types->Has("*required"));
}

TEST_F(LinkTypesTab, BoldKeepsTheOtherStyleBits) {
    // Get is used here for a copy: the changed style counts once the type is added again under its
    // name, which replaces the old entry.
    LinkType type = types->Get("x", false);
    type.SetStyle(LinkStyle::kDotted | LinkStyle::kCurved);
    types->Add(type);
    // Shown after the style is stored, so the pane starts from dotted and curved, and switching
    // bold on has to add one bit to these instead of writing a fresh style.
    Show("x");
    c.linkBoldButton.state = CheckControl::kOn;
    pane.modifyLinkType();
    LinkStyle const style = types->Get("x", false).Style();
    EXPECT_TRUE(style.IsBold());
    EXPECT_TRUE(style.IsDotted());
    EXPECT_TRUE(style.IsCurved());
}

TEST_F(LinkTypesTab, AStyleChangeWhileANewNameIsTypedRenamesTheTypeInsteadOfAddingOne) {
    Show("x");
    std::size_t const count = types->size();
    // Typed but not committed. The style handler has to carry out the rename first; storing the
    // style under the typed name alone would leave "x" behind and raise the count.
    c.linkNameField.text = "Cites";
    c.linkDashedButton.state = CheckControl::kOn;
    pane.modifyLinkType();
    EXPECT_EQ(types->size(), count);
    EXPECT_FALSE(types->Has("x"));
    EXPECT_TRUE(types->Get("Cites", false).Style().IsDashed());
    EXPECT_EQ(c.linkTypeButton->SelectedTitle(), "Cites");
}

// Both handlers meet a foreign name in the field. The style is still stored, under the type's own
// name, and the rename does nothing.
TEST_F(LinkTypesTab, ARequiredTypeKeepsItsNameWhateverIsTyped) {
    Show("*required");
    c.linkNameField.text = "other";
    c.linkBoldButton.state = CheckControl::kOn;
    pane.modifyLinkType();
    pane.renameLinkType();
    EXPECT_FALSE(types->Has("other"));
    EXPECT_TRUE(types->Get("*required", false).Style().IsBold());
}

TEST_F(LinkTypesTab, RenamingSetsTheLabelAndANewTypeIsResetWhenAddedAgain) {
    Show("x");
    c.linkNameField.text = "Supports";
    pane.renameLinkType();
    // A rename gives the label the new name as well.
    EXPECT_EQ(types->Get("Supports", false).Label(), "Supports");
    // Item 3 adds "new link". It is then made bold and hidden, so that adding it again can show
    // that the old settings are dropped instead of being taken over.
    Act(c.linkActionButton, 3, &InspectorDocumentController::linkMenu);
    LinkType changed = types->Get("new link", false);
    changed.SetStyle(LinkStyle::kBold);
    changed.SetVisible(false);
    types->Add(changed);
    Act(c.linkActionButton, 3, &InspectorDocumentController::linkMenu);
    LinkType const fresh = types->Get("new link", false);
    EXPECT_FALSE(fresh.Style().IsBold());
    EXPECT_TRUE(fresh.Visible());
    // The name field gets the focus, ready for the new type's real name.
    EXPECT_EQ(c.focus, &c.linkNameField);
}

// Whether a note is selected or not: link types are the document's.
TEST_F(LinkTypesTab, EveryChangeOfTheLinkTypesMarksTheDocumentEdited) {
    using P = InspectorDocumentController;
    // Deleting the unused types and trying to delete the required one directly both leave
    // "*required" in place. The second attempt must also leave the document unmarked, since
    // nothing was removed.
    ExpectMarked({
        {"choosing a type", [&] { Show("x"); }, false},
        {"style", [&] { Tick(c.linkBoldButton, &P::modifyLinkType); }, true},
        {"label", [&] { Commit(c.linkLabelField, "cites", &P::modifyLinkType); }, true},
        {"rename", [&] { Commit(c.linkNameField, "Cites", &P::renameLinkType); }, true},
        {"new", [&] { Act(c.linkActionButton, 3, &P::linkMenu); }, true},
        {"delete", [&] { Act(c.linkActionButton, 1, &P::linkMenu); }, true},
        {"delete the unused", [&] { Act(c.linkActionButton, 2, &P::linkMenu); }, true},
        {"choosing a required type", [&] { Show("*required"); }, false},
        {"delete a required type", [&] { Act(c.linkActionButton, 1, &P::linkMenu); }, false},
        {"the menu's title", [&] { Act(c.linkActionButton, 0, &P::linkMenu); }, false},
    });
    EXPECT_FALSE(types->Has("new link"));
    EXPECT_TRUE(types->Has("*required"));
}

// Stamps.

TEST_F(DocumentPane, AddingWithoutASelectionAppendsOneFreshStampAndSelectsIt) {
    // The second addStamp() finds the fresh stamp still under its first name and adds no other, so
    // the list has two entries and row 1, counted from 0, stays selected.
    AddStamps({"first"});
    pane.addStamp();
    pane.addStamp();
    EXPECT_EQ(StampNames(), (std::vector<std::string>{"first", "stamp name"}));
    EXPECT_EQ(c.selectedStampRow, 1);
    EXPECT_EQ(c.stampName.text, "stamp name");
    EXPECT_TRUE(c.stampName.enabled);
}

TEST_F(DocumentPane, AnEmptiedNameIsRefusedAndATypedActionIsStoredBeforeAdding) {
    AddStamps({"first"});
    // Setting the row does not notify the pane; stampSelectionDidChange() loads the stamp into the
    // name and action fields.
    c.selectedStampRow = 0;
    pane.stampSelectionDidChange();
    c.stampName.text = "";
    pane.renameSelectedStamp();
    EXPECT_EQ(StampNames().front(), "first");
    // The valid name is put back first, so that the typed action is the one pending edit when
    // addStamp() runs.
    c.stampName.text = "first";
    c.stampAction.text = "$Badge=\"star\"";
    pane.addStamp();
    EXPECT_EQ(AttributeInfo(document.get()).GetStamps().Get(0).GetAction(), "$Badge=\"star\"");
}

TEST_F(DocumentPane, DraggedRowsLandAfterTheRowDroppedOnOrBeforeTheRowDroppedAbove) {
    struct Case {
        std::vector<int> dragged;
        int row;
        bool onRow;
        std::vector<std::string> order;
    };
    // On a row means after it, so dropping a on c gives b, c, a; above a row means before it, so c
    // above row 0 gives c, a, b. The last two cases drop b onto itself and into the gap where it
    // already sits: the drop is accepted and the order stays.
    for (Case const& test : {Case{{0}, 2, true, {"b", "c", "a"}}, Case{{2}, 0, false, {"c", "a", "b"}},
                             Case{{1}, 1, true, {"a", "b", "c"}}, Case{{1}, 2, false, {"a", "b", "c"}}}) {
        // The cases share one document, so the list is emptied before it is filled again.
        AttributeInfo(document.get()).GetStamps().clear();
        AddStamps({"a", "b", "c"});
        std::string const data = pane.writeStampRows(test.dragged);
        EXPECT_TRUE(pane.acceptStampDrop(InspectorDocumentController::kStampRowsKind, data, test.row, test.onRow));
        EXPECT_EQ(StampNames(), test.order) << test.row;
    }
}

TEST_F(DocumentPane, DropsOfAnythingButThisTablesOwnRowsAreRefusedAndChangeNothing) {
    AddStamps({"a", "b", "c"});
    // Taken after the stamps are added, so that later rebuilds would come from the drops alone.
    int const rebuilt = owner->rebuilt;
    // No number, a negative row, a row past the end, a good row together with a bad one, and
    // nothing at all. One bad row refuses the whole drop. Each is tried again after a drag has
    // begun, when the pane has written rows of its own.
    for (char const* data : {"x", "-1", "7", "0 7", ""}) {
        EXPECT_FALSE(pane.acceptStampDrop(InspectorDocumentController::kStampRowsKind, data, 2, true)) << data;
        pane.writeStampRows({0});
        EXPECT_FALSE(pane.acceptStampDrop(InspectorDocumentController::kStampRowsKind, data, 2, true)) << data;
    }
    std::string const data = pane.writeStampRows({0});
    // The rows are right this time and the kind is wrong, which is enough to refuse them.
    EXPECT_FALSE(pane.acceptStampDrop("text/plain", data, 2, true));
    EXPECT_EQ(StampNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(owner->rebuilt, rebuilt);
}

TEST_F(DocumentPane, EveryEditOfTheStampsRebuildsTheStampMenuAtOnce) {
    // No stamp has changed yet, so the menu is filled once by hand. Its first three entries are
    // fixed, and the stamps follow in list order.
    owner->valet.update(document.get());
    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"Inspect stamps…", "Quickstamp", "-"}));
    pane.addStamp();
    c.stampName.text = "Red";
    pane.renameSelectedStamp();
    c.stampAction.text = "$Color=\"red\"";
    pane.actionForSelectedStamp();
    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"Inspect stamps…", "Quickstamp", "-", "Red"}));
    pane.addStamp();
    c.stampName.text = "Blue";
    pane.renameSelectedStamp();
    c.stampAction.text = "$Color=\"blue\"";
    pane.actionForSelectedStamp();
    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"Inspect stamps…", "Quickstamp", "-", "Red", "Blue"}));
    // The data for a single dragged row is its number, hence "1" in the drop. Blue moves from row
    // 1 to above row 0 and so comes before Red.
    pane.writeStampRows({1});
    ASSERT_TRUE(pane.acceptStampDrop(InspectorDocumentController::kStampRowsKind, "1", 0, false));
    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"Inspect stamps…", "Quickstamp", "-", "Blue", "Red"}));
    // Row 0 is Blue since the drag, so deleting it leaves Red.
    c.selectedStampRow = 0;
    pane.deleteStamp();
    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"Inspect stamps…", "Quickstamp", "-", "Red"}));
}

TEST_F(DocumentPane, EveryChangeOfTheStampsMarksTheDocumentEdited) {
    using P = InspectorDocumentController;
    auto choose = [&](int row) {
        c.selectedStampRow = row;
        pane.stampSelectionDidChange();
    };
    // The rows are always written properly and just the kind varies, so a refusal can come from
    // nothing else.
    auto drop = [&](char const* kind) { pane.acceptStampDrop(kind, pane.writeStampRows({1}), 0, false); };
    // After the drag the order is "stamp name", Red. Choosing row 0 and deleting therefore removes
    // the second stamp and leaves Red. Applying a stamp with no note selected changes nothing and
    // must not mark the document.
    ExpectMarked({
        {"add", [&] { pane.addStamp(); }, true},
        {"rename", [&] { Commit(c.stampName, "Red", &P::renameSelectedStamp); }, true},
        {"action", [&] { Commit(c.stampAction, "$Color=\"red\"", &P::actionForSelectedStamp); }, true},
        {"add another", [&] { pane.addStamp(); }, true},
        {"choosing one", [&] { choose(0); }, false},
        {"applying to no note", [&] { pane.performStamp(); }, false},
        {"refused drop", [&] { drop("text/plain"); }, false},
        {"drag", [&] { drop(P::kStampRowsKind); }, true},
        {"delete", [&] { choose(0); pane.deleteStamp(); }, true},
    });
    EXPECT_EQ(StampNames(), std::vector<std::string>{"Red"});
}

TEST_F(DocumentPane, ApplyingRunsTheSelectedStampOnTheSelectedNotes) {
    // Running a stamp's action needs the language installed; the other stamp tests just store
    // action text and do without it.
    InstallLanguage();
    AddStamps({"red"});
    c.selectedStampRow = 0;
    pane.stampSelectionDidChange();
    // Without a selection nothing is coloured, so the two notes still agree. The next call, with
    // notes[0] selected, makes just that note red.
    pane.performStamp();
    EXPECT_EQ(Value(notes[0], "Color"), Value(notes[1], "Color"));
    Select({notes[0]});
    pane.performStamp();
    EXPECT_EQ(Value(notes[0], "Color"), "red");
    EXPECT_NE(Value(notes[1], "Color"), "red");
    // The language is installed for the whole process, so it is taken out again before other tests
    // run.
    Action::Install(nullptr);
}

}  // namespace
}  // namespace weft::test
