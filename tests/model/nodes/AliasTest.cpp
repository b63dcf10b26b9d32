/*
 * Exercises notes that stand in for another note. The fixture puts an original of known place and
 * size on one map and offers a second container for aliases. Values such as tags pass through an
 * alias to the original in both directions, while each alias has its own position and identity.
 * The original keeps a set of its aliases, which creating and deleting them updates. CreateFor and
 * the document's NodeMaker both lead to the underlying original when given an alias.
 */
#include <gtest/gtest.h>

#include "model/nodes/Adornment.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

class Aliases : public test::DocumentTest {
protected:
    // The body runs after the member initialisers below, so the original already exists. Its
    // explicit place and size give the alias tests known numbers to compare with.
    Aliases() {
        NodePosition(original).SetPosition(2, 3);
        original->SetDouble("Width", 4);
        original->SetDouble("Height", 2);
    }

    Node* map = Node::Create("Map", document->Root());
    Node* elsewhere = Node::Create("Elsewhere", document->Root());
    Node* original = Node::Create("Original", map);
};

TEST_F(Aliases, AnAliasStandsBesideItsOriginal) {
    // With no place given, the alias becomes the next brother and is shifted by 0.5 to the right:
    // (2, 3) gives (2.5, 3). It reports the original's width of 4 but has an identity of its own.
    AliasNode* alias = AliasNode::CreateFor(original);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->Father(), map);
    EXPECT_EQ(original->Brother(), alias);
    EXPECT_EQ(NodePosition(alias).GetPosition(), SPoint(2.5, 3));
    EXPECT_EQ(alias->GetDouble("Width"), 4);
    EXPECT_EQ(alias->GetOriginal(), original);
    EXPECT_TRUE(original->Aliases().HasNode(alias));
    EXPECT_NE(alias->GetID().Compare(original->GetID()), 0);
    EXPECT_FALSE(NodeFacade(alias).CanReceiveChildren());
}

TEST_F(Aliases, AliasingAnAliasAliasesItsOriginal) {
    AliasNode* first = AliasNode::CreateFor(original, elsewhere, nullptr, 1, 1, true);
    // The place comes from the alias passed in, but the target comes from its original. Aliases
    // therefore do not chain, and the original counts both.
    AliasNode* second = AliasNode::CreateFor(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetOriginal(), original);
    EXPECT_EQ(first->Brother(), second);
    EXPECT_EQ(original->Aliases().size(), 2);
}

TEST_F(Aliases, SomeNotesCannotBeAliased) {
    Adornment* adornment = Adornment::Create(map, nullptr, 0, 0, true);
    Node* hidden = Node::Create("Hidden", map);
    // The root, an adornment and a hidden note are refused with null rather than an error, so
    // callers have to check the result.
    hidden->Hide();
    EXPECT_EQ(AliasNode::CreateFor(document->Root()), nullptr);
    EXPECT_EQ(AliasNode::CreateFor(adornment), nullptr);
    EXPECT_EQ(AliasNode::CreateFor(hidden), nullptr);
}

TEST_F(Aliases, RenamingTheOriginalRenamesItsAliases) {
    AliasNode* alias = AliasNode::CreateFor(original, elsewhere, nullptr, 0, 0, true);
    EXPECT_EQ(alias->Name(), "Original");
    original->SetName("Renamed");
    EXPECT_EQ(alias->Name(), "Renamed");
}

TEST_F(Aliases, InheritableValuesGoToTheOriginalAndPlacesStayLocal) {
    AliasNode* alias = AliasNode::CreateFor(original, elsewhere, nullptr, 0, 0, true);
    // Written through the alias and read from the original: the value is held in one place,
    // whichever of the two is asked.
    alias->Set("Tags", "shared");
    EXPECT_EQ(original->GetString("Tags"), "shared");
    EXPECT_EQ(alias->GetString("Tags"), "shared");

    // Position is the exception: moving the alias to (40, 50) leaves the original at (2, 3).
    NodePosition(alias).SetPosition(40, 50);
    EXPECT_EQ(NodePosition(alias).GetPosition(), SPoint(40, 50));
    EXPECT_EQ(NodePosition(original).GetPosition(), SPoint(2, 3));

    original->SetBoolean("Checked", true);
    EXPECT_TRUE(alias->GetBoolean("Checked"));
    EXPECT_EQ(alias->GetString("Created"), original->GetString("Created"));
}

TEST_F(Aliases, AnAliasOfAHiddenNoteReadsNothingUntilItIsShown) {
    AliasNode* alias = AliasNode::CreateFor(original, elsewhere, nullptr, 0, 0, true);
    original->Set("Tags", "kept");
    // Hiding withholds the value but does not erase it: the alias reads an empty string now and
    // "kept" again once the original is back.
    original->Hide();
    EXPECT_EQ(alias->GetString("Tags"), "");
    // The original is put back under the map before it is shown.
    map->AddFirstSon(original);
    original->Show();
    EXPECT_EQ(alias->GetString("Tags"), "kept");
}

TEST_F(Aliases, TheAliasSharesTheOriginalsPrototype) {
    Node* prototype = Node::Create("Prototype", document->Root());
    prototype->Set("Color", "red");
    AliasNode* alias = AliasNode::CreateFor(original, elsewhere, nullptr, 0, 0, true);
    // Set through the alias, the prototype lands on the original, and the colour set on the
    // prototype is then readable through the alias.
    alias->SetPrototype(prototype);
    EXPECT_EQ(original->GetPrototype(), prototype);
    EXPECT_EQ(alias->GetPrototype(), prototype);
    EXPECT_EQ(alias->GetString("Color"), "red");
}

TEST_F(Aliases, DestroyingAnAliasTellsTheOriginal) {
    AliasNode* alias = AliasNode::CreateFor(original, elsewhere, nullptr, 0, 0, true);
    delete alias;
    EXPECT_EQ(original->Aliases().size(), 0);
    // The result is not kept, because deleting the original destroys this alias too. The empty
    // container afterwards proves it, and the fixture's pointer to the original must not be used
    // from then on.
    AliasNode::CreateFor(original, elsewhere, nullptr, 0, 0, true);
    delete original;  // takes its aliases with it
    EXPECT_EQ(elsewhere->Son(), nullptr);
}

TEST_F(Aliases, TheDocumentMakesAliasesAndAdornments) {
    NodeMaker maker(document.get());
    // Without coordinates the maker places the alias at (0, 0), unlike the one-argument CreateFor,
    // which puts it beside the original.
    Node* alias = maker.MakeAlias(original, elsewhere, nullptr);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->GetOriginal(), original);
    EXPECT_EQ(NodePosition(alias).GetPosition(), SPoint(0, 0));
    // The target is again the original, not the alias that was passed in.
    EXPECT_EQ(maker.MakeAlias(alias)->GetOriginal(), original);

    // The third argument is the elder brother, so the adornment comes directly after the original.
    Node* adornment = maker.MakeAdornment("Region", map, original, 5, 6);
    ASSERT_NE(adornment, nullptr);
    EXPECT_TRUE(adornment->IsAdornment());
    EXPECT_EQ(adornment->Name(), "Region");
    EXPECT_EQ(original->Brother(), adornment);
    EXPECT_EQ(maker.MakeAlias(adornment), nullptr);
}

}  // namespace
}  // namespace weft
