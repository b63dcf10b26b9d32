/*
 * Covers helpers that work on a document with the built-in attributes: the ready-made prototypes,
 * the lists of values offered for an attribute, and the check of new attribute names. One fixture
 * serves all three groups of tests under different aliases; it installs the services, builds the
 * document and undoes both in reverse order. The prototype tests go from looking to creating to
 * creating again, as an existing note must be found and left alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/attributes/KlxAttributeNameChecker.h"
#include "model/attributes/ValueList.h"
#include "model/document/DocumentServices.h"
#include "model/reading/HTPath.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {
namespace {

// A document with the built-in attributes.
class WithBuiltIns : public ::testing::Test {
protected:
    WithBuiltIns() {
        previous = DocumentServices::Installed();
        // Has to come before the document is constructed, because that is when the attributes are
        // put in.
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
    }
    ~WithBuiltIns() override {
        // Members are destroyed only after this body has run. Without the explicit reset the
        // document would outlive the services it was built with.
        document.reset();
        DocumentServices::Install(previous);
    }

    Node* Top(std::string const& name) {
        return Node::Create(name, document->Root(), document->Root()->YoungestSon());
    }
    bool HasOwn(Node const* note, std::string const& name) const {
        // Asks for the value stored on the note itself. GetString would also answer with an
        // inherited or default value and so could not show that nothing was set.
        return note->DoGetImmediate(document->GetAttribute(name)) != nullptr;
    }

    std::shared_ptr<DocumentServices const> previous;
    std::unique_ptr<Hypertext> document;
};

using BuiltInPrototypesTest = WithBuiltIns;

TEST_F(BuiltInPrototypesTest, TheContainerIsMadeOnceWithItsSettings) {
    BuiltInPrototypes prototypes(document.get());
    Top("Overview");
    // The Has calls only look. The child count after them is still 1, so neither has created the
    // container as a side effect.
    EXPECT_EQ(prototypes.HasContainer(), nullptr);
    EXPECT_EQ(prototypes.HasPersonPrototype(), nullptr);
    EXPECT_EQ(document->Root()->ChildCount(), 1);
    Node* container = prototypes.Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(prototypes.Container(), container);
    EXPECT_EQ(HTPath::Get(document->Root(), "/Prototypes"), container);
    EXPECT_EQ(document->Root()->ChildCount(), 2);
    // This action marks notes added to the container as prototypes. The container itself is not
    // one, as the check on "IsPrototype" below confirms.
    EXPECT_EQ(container->GetString("OnAdd"), "$IsPrototype=true");
    EXPECT_EQ(container->GetDouble("Width"), 10);
    EXPECT_EQ(container->GetDouble("Height"), 4);
    EXPECT_EQ(container->GetDouble("MapScrollX"), 6);
    EXPECT_TRUE(container->GetBoolean("HTMLDontExport"));
    EXPECT_FALSE(container->GetBoolean("HTMLExportChildren"));
    EXPECT_FALSE(container->GetBoolean("IsPrototype"));
    Node* inbox = prototypes.Inbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->GetDouble("Width"), 6);
    EXPECT_EQ(prototypes.Inbox(), inbox);
}

TEST_F(BuiltInPrototypesTest, APrototypeIsMadeOnceAndKeepsTheUsersEdits) {
    BuiltInPrototypes prototypes(document.get());
    Node* person = prototypes.ForPerson();
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->Father()->Name(), "Prototypes");
    EXPECT_EQ(prototypes.HasPersonPrototype(), person);
    EXPECT_TRUE(person->GetBoolean("IsPrototype"));
    EXPECT_EQ(person->GetString("Badge"), "person");
    EXPECT_EQ(person->GetString("KeyAttributes"),
              "FullName;Organization;Address;Email;Telephone;AIM;Twitter;URL");
    EXPECT_EQ(person->GetString("Shape"), "lozenge");
    EXPECT_EQ(person->GetDouble("Width"), 4);
    EXPECT_EQ(person->GetString("HoverExpression"), "$Organization+\"\\r\"+$Email+\" \"+$Telephone");
    // Stands for an edit by the user. Asking for the prototype again, this time by name, must
    // return the same note without writing the standard values over it, so "star" survives.
    person->Set("Badge", std::string("star"));
    EXPECT_EQ(BuiltInPrototypes::Create(document.get(), "Person"), person);
    EXPECT_EQ(person->GetString("Badge"), "star");
    // The root has one child, the container; the prototype was put inside it and not beside it.
    EXPECT_EQ(document->Root()->ChildCount(), 1);
}

TEST_F(BuiltInPrototypesTest, EachKindHasItsOwnValues) {
    BuiltInPrototypes prototypes(document.get());
    Node* html = prototypes.ForTemplate();
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->GetDouble("Width"), 5);
    EXPECT_TRUE(html->GetBoolean("IsTemplate"));
    std::string text = html->GetString("Text");
    // The text must end with two carriage returns. With fewer than two characters the unsigned
    // start index would wrap around and substr would throw, which also fails the test.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\r");
    Node* code = prototypes.ForCode();
    EXPECT_FALSE(code->GetBoolean("IsTemplate"));
    EXPECT_EQ(code->GetString("TextFont"), "Andale Mono");
    Node* reference = prototypes.ForReference();
    // The reference prototype leaves the badge unset, unlike the person prototype, so it is the
    // stored value that is checked here.
    EXPECT_FALSE(HasOwn(reference, "Badge"));
    EXPECT_EQ(reference->GetString("Pattern"), "gradient");
    EXPECT_EQ(prototypes.HasReferencePrototype(), reference);
    EXPECT_EQ(prototypes.ForTask()->GetString("OnAdd"), "Prototype|=\"Task\"");
    EXPECT_EQ(prototypes.ForDashboard()->GetString("Subtitle"), "42");
    Node* event = prototypes.ForEvent();
    EXPECT_EQ(prototypes.HasEventPrototype(), event);
    EXPECT_EQ(prototypes.ForExplodedNotes()->GetString("KeyAttributes"), "ChildCount");
    // One note for each kind made above: template, code, reference, task, dashboard, event and
    // exploded notes. The Has calls in between added none.
    EXPECT_EQ(HTPath::Get(document->Root(), "/Prototypes")->ChildCount(), 7);
}

TEST_F(BuiltInPrototypesTest, OnlyTheMenuNamesAreBuiltIn) {
    // Matching is exact, so "person" fails where "Person" works. Exploded notes and the inbox have
    // methods of their own and can't be made through Create.
    for (char const* name : {"person", "Exploded Notes", "Inbox", ""})
        EXPECT_EQ(BuiltInPrototypes::Create(document.get(), name), nullptr) << name;
    EXPECT_EQ(BuiltInPrototypes::Create(document.get(), "Task")->Name(), "Task");
    // Without a document the methods give null, so a caller has to check the result.
    EXPECT_EQ(BuiltInPrototypes(nullptr).ForPerson(), nullptr);
    EXPECT_EQ(BuiltInPrototypes(nullptr).Container(), nullptr);
}

using ValueLists = WithBuiltIns;

TEST_F(ValueLists, SetValuesMergeSuggestedAndUsedItems) {
    Node* a = Top("a");
    Node* b = Top("b");
    a->Set("Tags", std::string("a;b"));
    b->Set("Tags", std::string("b;c"));
    AttributeInfo(a).SetSuggestedValues("Tags", "c;d");
    // The values are the union of the items used on the notes, a, b and c, and the suggested c and
    // d. Sets are split into items, and an item found twice is listed once.
    EXPECT_EQ(ValueList(a, "Tags").Values(), (std::set<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ValueLists, PlainValuesAreWholeSortedBytewiseAndMayBeEmpty) {
    Node* a = Top("a");
    Top("b");
    a->Set("Subtitle", std::string("Zebra"));
    Top("c")->Set("Subtitle", std::string("apple"));
    // The note "b" has no subtitle and contributes the empty text. "Zebra" comes before "apple"
    // because capitals have lower byte values than small letters.
    EXPECT_EQ(ValueList(a, "Subtitle").Values(), (std::set<std::string>{"", "Zebra", "apple"}));
}

using NameChecks = WithBuiltIns;

TEST_F(NameChecks, FiveCodesAndTheirMessages) {
    KlxAttributeNameChecker checker(document.get());
    struct Case {
        std::string name, current;
        int code;
        std::string message;
    };
    // A row holds the proposed name, the current name, the code and its message. "Width" is in use
    // but passes when it is the current name, so keeping a name is no conflict. "Color" is refused
    // and "color" allowed, since the check for names in use respects case. A tab counts as a
    // space, and neither a digit nor an underscore may come first.
    for (auto const& c : std::vector<Case>{{"Width", "Width", 0, ""},
                                           {"", "NoSuchName", 1, "Can\u2019t be empty"},
                                           {"my name", "NoSuchName", 2, "Can\u2019t contain spaces"},
                                           {"my\tname", "NoSuchName", 2, "Can\u2019t contain spaces"},
                                           {"2nd", "NoSuchName", 3, "Must begin with an ASCII letters"},
                                           {"_x", "NoSuchName", 3, "Must begin with an ASCII letters"},
                                           {"Color", "NoSuchName", 4, "Already in use"},
                                           {"color", "NoSuchName", 0, ""},
                                           {"Mine", "Width", 0, ""}}) {
        int code = checker.InvalidAttributeName(c.name, c.current);
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(checker.InvalidAttributeReason(code), c.message) << c.name;
    }
    // A code outside the known range gives empty text, the same answer as for 0, so the message
    // alone doesn't prove that a name is valid.
    EXPECT_EQ(checker.InvalidAttributeReason(9), "");
}

}  // namespace
}  // namespace weft
