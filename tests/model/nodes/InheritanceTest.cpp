/*
 * Checks what a note takes over from its prototype: attribute values, text with its struck-through
 * spans, and copies of children. The tests link notes with SetPrototype and read the outcome from
 * the notes or through NodeInheritance, NodeText and NodeDefaults; those about copied children
 * pass true as the second argument, the others false. The last tests follow a configuration from
 * the installed services through the document to its notes, and check what is reported without
 * one.
 */
#include <gtest/gtest.h>

#include "model/attributes/Attribute.h"
#include "model/document/Configuration.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeInheritance.h"
#include "model/nodes/NodeText.h"
#include "model/nodes/NoteHold.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

class Inheritance : public test::DocumentTest {
protected:
    Node* Make(std::string const& name, Node* parent = nullptr) {
        return Node::Create(name, parent != nullptr ? parent : document->Root());
    }
};

TEST_F(Inheritance, AValueShowsThroughFromTheNearestPrototypeThatHoldsIt) {
    Node* a = Make("A");
    Node* b = Make("B");
    Node* c = Make("C");
    NodeInheritance(a).SetPrototype(b, false);
    NodeInheritance(b).SetPrototype(c, false);
    // B holds nothing yet, so A's lookup passes over it to C, two links away; once B has a value,
    // that hides C's.
    c->Set("Tags", "from-c");
    EXPECT_EQ(NodeInheritance(a).InheritFromPrototype("Tags")->AsString(), "from-c");
    b->Set("Tags", "from-b");
    EXPECT_EQ(NodeInheritance(a).InheritFromPrototype("Tags")->AsString(), "from-b");
    EXPECT_FALSE(NodeInheritance(c).InheritFromPrototype("Tags"));
    EXPECT_FALSE(NodeInheritance(a).InheritFromPrototype(nullptr));
}

// A look under a note's hold tells its own value, which stays readable after the hold however
// the note changes, and, lacking one, the default every note shows; a value to inherit and an
// alias's values are left to the getters.
TEST_F(Inheritance, ALookTellsOwnValuesAndDefaultsButLeavesInheritedOnes) {
    Node* a = Make("A");
    Node* b = Make("B");
    Attribute const* color = a->GetAttribute("Color");
    // Outlives the hold inside the lambda, and each look is handed this same reference. So red is
    // read after the change to green but before the next look, which may refill it.
    ValueRef own;
    auto look = [&](Node const* note) -> Value const* {
        NoteHold hold(note);
        return color->Look(hold, own);
    };
    ASSERT_NE(look(a), nullptr);
    EXPECT_EQ(look(a)->AsString(), a->GetString("Color"));
    a->Set("Color", "red");
    Value const* red = look(a);
    a->Set("Color", "green");
    EXPECT_EQ(red->AsString(), "red");
    EXPECT_EQ(look(a)->AsString(), "green");

    NodeInheritance(b).SetPrototype(a, false);
    // B has a prototype but no value of its own, so the look gives null and leaves A's green to
    // the getters.
    EXPECT_EQ(look(b), nullptr);
    b->Set("Color", "blue");
    EXPECT_EQ(look(b)->AsString(), "blue");
    EXPECT_EQ(look(AliasNode::CreateFor(a)), nullptr);
}

TEST_F(Inheritance, TheNoteItselfAndLoopingChainsAreRefused) {
    Node* a = Make("A");
    Node* b = Make("B");
    Node* c = Make("C");
    NodeInheritance inheritance(a);
    EXPECT_TRUE(inheritance.CanBePrototype(nullptr));
    EXPECT_FALSE(inheritance.CanBePrototype(a));
    EXPECT_TRUE(inheritance.CanBePrototype(b));

    // B already leads to C, so the second link would close a loop; it is dropped and C keeps no
    // prototype.
    NodeInheritance(b).SetPrototype(c, false);
    NodeInheritance(c).SetPrototype(b, false);
    EXPECT_EQ(c->GetPrototype(), nullptr);  // the model refuses the loop outright
    inheritance.SetPrototype(a, false);
    EXPECT_EQ(a->GetPrototype(), nullptr);
}

TEST_F(Inheritance, TextIsTakenOverOnlyWhileUntouched) {
    Node* first = Make("First");
    NodeText(first).SetText("first text");
    Node* second = Make("Second");
    NodeText(second).SetText("second text");
    Node* untouched = Make("Untouched");
    Node* edited = Make("Edited");
    NodeText(edited).SetText("my own");

    NodeInheritance(untouched).SetPrototype(first, false);
    NodeInheritance(edited).SetPrototype(first, false);
    EXPECT_EQ(NodeText(untouched).GetText(), "first text");
    EXPECT_EQ(NodeText(edited).GetText(), "my own");

    NodeText(second).SetStrike({TextSpan(0, 6, true)});
    // Untouched already shows text taken from First, yet that does not count as its own: a new
    // prototype replaces it.
    NodeInheritance(untouched).SetPrototype(second, false);
    EXPECT_EQ(NodeText(untouched).GetText(), "second text");
    // The text comes over with its struck-through spans.
    ASSERT_EQ(NodeText(untouched).GetStrike().size(), 1u);
    EXPECT_EQ(NodeText(untouched).GetStrike()[0].Length(), 6u);
}

TEST_F(Inheritance, ABequeathingPrototypeGivesCopiesOfItsChildren) {
    Node* prototype = Make("Prototype");
    prototype->SetBoolean("PrototypeBequeathsChildren", true);
    Node* part = Make("Part", prototype);
    NodeText(part).SetText("part text");
    NodeText(part).SetStrike({TextSpan(5, 4, true)});
    part->SetBoolean("IsPrototype", true);
    part->SetDouble("Xpos", 3);
    part->SetDouble("Ypos", 4);
    part->SetBoolean("RuleDisabled", true);
    Make("Piece", part);

    Node* note = Make("Note");
    NodeInheritance(note).SetPrototype(prototype, true);
    Node* copy = note->Son();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Part");
    EXPECT_EQ(NodeText(copy).GetText(), "part text");
    EXPECT_EQ(NodeText(copy).GetStrike().size(), 1u);
    // Part has both switches on; the copy starts with them off, while its text, spans and position
    // match.
    EXPECT_FALSE(copy->GetBoolean("IsPrototype"));
    EXPECT_FALSE(copy->GetBoolean("RuleDisabled"));
    EXPECT_EQ(copy->GetDouble("Xpos"), 3);
    EXPECT_EQ(copy->GetDouble("Ypos"), 4);
    // Piece sits below Part, so copying goes deeper than the direct children, and the copy of Part
    // has an identity of its own.
    ASSERT_NE(copy->Son(), nullptr);
    EXPECT_EQ(copy->Son()->Name(), "Piece");
    EXPECT_NE(copy->GetID().Compare(part->GetID()), 0);

    // A note that already has a child takes none of the prototype's: Own stays the first and only
    // son.
    Node* parent = Make("Parent");
    Node* own = Make("Own", parent);
    NodeInheritance(parent).SetPrototype(prototype, true);
    EXPECT_EQ(parent->Son(), own);
    EXPECT_EQ(own->Brother(), nullptr);
}

// The source holds 60 branches of 1 + 9 notes, 600 in all. The count may pass the cap by up to 10,
// the size of one branch with its leaves, so the cap is not an exact limit. The returned count
// must equal the descendants the target really has.
TEST_F(Inheritance, CopyingDescendantsStopsNearTheCap) {
    Node* source = Make("Source");
    for (int i = 0; i < 60; ++i) {
        Node* branch = Make("Branch", source);
        for (int j = 0; j < 9; ++j) Make("Leaf", branch);
    }
    Node* target = Make("Target");
    int const copied = NodeInheritance(target).CloneDescendants(source, target);
    EXPECT_GE(copied, NodeInheritance::kMostCopies);
    EXPECT_LE(copied, NodeInheritance::kMostCopies + 10);
    EXPECT_EQ(NodeFacade(target).DescendantCount(), copied);
}

TEST_F(Inheritance, DefaultsAndOwnValues) {
    Node* prototype = Make("Prototype");
    prototype->Set("Color", "red");
    Node* note = Make("Note");
    NodeInheritance(note).SetPrototype(prototype, false);
    NodeDefaults defaults(note);
    // A value that shows through from the prototype still counts as the default: the note holds
    // nothing immediate until it is set to blue.
    EXPECT_TRUE(defaults.UsesDefault("Color"));
    EXPECT_FALSE(defaults.HasImmediate("Color"));
    note->Set("Color", "blue");
    EXPECT_FALSE(defaults.UsesDefault("Color"));

    defaults.SetDefaultValue("Text", "steel");
    EXPECT_EQ(defaults.GetDefaultAsString("Text"), "steel");
    EXPECT_EQ(NodeInheritance(note).GetDefaultValueOf("Text"), "steel");
    defaults.SetDefaultValue("Width", "2.5");
    EXPECT_EQ(defaults.GetDefaultAsDouble("Width"), 2.5);
    EXPECT_FALSE(NodeDefaults(nullptr).HasImmediate("Color"));
}

class FixedConfiguration : public Configuration {
public:
    // Differs from the 0 reported without a configuration, so a 7 can only have come from here.
    int UniqueValueLimit() const override { return 7; }
};

class ConfiguredServices : public test::TestServices {
public:
    Configuration const* GetConfiguration() const override { return &configuration; }
    FixedConfiguration configuration;
};

TEST(DocumentConfiguration, NotesAndTheFacadeReachTheInstalledConfiguration) {
    auto services = std::make_shared<ConfiguredServices>();
    DocumentServices::Install(services);
    auto document = std::make_unique<Hypertext>();
    // The services are installed only while the document is built, so the document itself has to
    // remember them. The local pointer keeps them, and the configuration inside, alive for the
    // comparisons.
    DocumentServices::Install(nullptr);
    Node* note = Node::Create("A", document->Root());
    EXPECT_EQ(HypertextFacade(document.get()).GetConfiguration(), &services->configuration);
    EXPECT_EQ(NodeDefaults(note).GetConfiguration(), &services->configuration);
    EXPECT_EQ(NodeDefaults(note).UniqueValueLimit(), 7);
}

TEST_F(Inheritance, WithoutAConfigurationTheUniqueValueLimitIsZero) {
    EXPECT_EQ(NodeDefaults(Make("A")).GetConfiguration(), nullptr);
    EXPECT_EQ(NodeDefaults(Make("B")).UniqueValueLimit(), 0);
    // A null note or a null document is answered like a missing configuration, with 0 or null.
    EXPECT_EQ(NodeDefaults(nullptr).UniqueValueLimit(), 0);
    EXPECT_EQ(HypertextFacade(HypertextFacade::NoHypertext()).GetConfiguration(), nullptr);
    EXPECT_EQ(HypertextFacade(static_cast<Hypertext*>(nullptr)).GetConfiguration(), nullptr);
}

}  // namespace
}  // namespace weft
