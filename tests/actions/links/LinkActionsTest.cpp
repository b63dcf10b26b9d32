/*
 * Checks that creating, editing and deleting links can be undone and redone, including when a link
 * object has been replaced in between. Undoing a deletion makes the link anew, so actions recorded
 * earlier have to find the new object, and the tests look links up again instead of keeping old
 * pointers. Where undo steps must stay separate, a test waits for the open group to close and
 * wraps the next action in a group of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/links/CreateLinkAction.h"
#include "actions/links/DeleteLinkAction.h"
#include "actions/links/LinkEditAction.h"
#include "actions/links/LinkShapeAction.h"
#include "actions/undo/UndoableLAction.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

// Stands in for the object that asked for the link and counts how often an action tells it to
// update.
struct CountingRequester : WebLinkCreator {
    void UpdateText() override { ++updates; }
    int updates = 0;
};

class LinkActionsTest : public test::ActionsTest {
protected:
    LinkActionsTest() : a(Make("A")), b(Make("B")) {}

    // The names of the document's links in link order.
    std::vector<std::string> LinkOrder() const {
        std::vector<std::string> names;
        NodeLinks links(Root());
        // The loop ends when Get returns null for an index past the last link.
        for (long i = 0; Link* link = links.Get(i); ++i) names.push_back(link->Name());
        return names;
    }
    // Goes straight to the document without an action, so the setup does not add a create action
    // to the undo stack.
    Link* MakeLink(std::string const& name, Node* from, Node* to) {
        LinkRecord record(from, to);
        record.name = name;
        return document->CreateLink(record);
    }

    Node* a;
    Node* b;
    // Shared with the actions, so the count can still be read after an action has been handed
    // over.
    std::shared_ptr<CountingRequester> requester = std::make_shared<CountingRequester>();
};

TEST_F(LinkActionsTest, MakingALinkSelectsItsDestinationWhenTheDocumentAsks) {
    settings->numbers["AfterLinkingSelect"] = 2;
    LinkRecord record(a, b);
    record.name = "agrees";
    // The source length, color and arrow type set here must not reach the new link, which is
    // expected to start with 0, an empty color and 0.
    record.sourceLength = -4;
    record.color = "red";
    record.arrowType = 3;
    auto action = std::make_unique<CreateLinkAction>(record, requester);
    // The pointer is taken before the move empties the unique_ptr. The action itself lives on with
    // the undo manager.
    CreateLinkAction* made = action.get();
    UndoableLAction::UndoFor(std::move(action), undo, "Create Link");
    Link* link = made->GetLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetSourceLength(), 0);
    EXPECT_EQ(link->GetColorImmediate(), "");
    EXPECT_EQ(link->ArrowType(), 0);
    EXPECT_EQ(Selected(), NodeVector(b));
    EXPECT_EQ(requester->updates, 1);

    undo->Undo();
    EXPECT_TRUE(NodeLinks(a).All().empty());
    // Undo selects the source, although creating the link had selected the destination.
    EXPECT_EQ(Selected(), NodeVector(a));
    undo->Redo();
    EXPECT_EQ(LinkOrder(), (std::vector<std::string>{"agrees"}));
}

TEST_F(LinkActionsTest, AWebLinkNeverSelects) {
    // The same setting makes an ordinary link select its destination, so the empty selection below
    // comes from the link having a url.
    settings->numbers["AfterLinkingSelect"] = 2;
    LinkRecord record(a, Root());
    record.url = "https://example.org/";
    CreateLinkAction action(record, nullptr);
    action.Redo();
    EXPECT_EQ(NodeLinks(a).WebLinks().size(), 1u);
    EXPECT_TRUE(Selected().empty());
    action.Undo();
    EXPECT_TRUE(NodeLinks(a).WebLinks().empty());
}

TEST_F(LinkActionsTest, ADeletedLinkComesBackAtItsPlaceInTheLinkOrder) {
    std::vector<std::string> names{"one", "two", "three", "four", "five"};
    for (auto const& name : names) MakeLink(name, a, b);
    // First, fourth and last of five. A link put back at the end of the order would pass for the
    // last place alone.
    for (long place : {0, 3, 4}) {
        Link* link = NodeLinks(Root()).Get(place);
        UndoableLAction::UndoFor(std::make_unique<DeleteLinkAction>(link), undo, "Delete link");
        EXPECT_EQ(LinkOrder().size(), 4u);
        undo->Undo();
        EXPECT_EQ(LinkOrder(), names) << "link " << place + 1;
    }
}

TEST_F(LinkActionsTest, EditingThePrototypeLinksGuardKeepsThePrototype) {
    Link* link = MakeLink("prototype", a, b);
    // Making a link with this name is what gives b its prototype, so the edit must not drop that
    // relation along the way.
    ASSERT_EQ(b->GetPrototype(), a);
    LinkRecord record(link);
    record.guard = "$Checked";
    UndoableLAction::UndoFor(std::make_unique<LinkEditAction>(link, record, requester), undo, "Create Link");
    EXPECT_EQ(link->Guard(), "$Checked");
    undo->Undo();
    EXPECT_EQ(link->Guard(), "");
    EXPECT_EQ(b->GetPrototype(), a);
    // One update for the edit and one for its undo.
    EXPECT_EQ(requester->updates, 2);
}

TEST_F(LinkActionsTest, OlderEditsFindTheLinkThatUndoingADeletionRemakes) {
    Link* link = MakeLink("agrees", a, b);
    LinkRecord record(link);
    record.name = "disagrees";
    record.title = "no";
    UndoableLAction::UndoFor(std::make_unique<LinkEditAction>(link, record, nullptr), undo, "Create Link");
    // Without closing this group, the edit and the deletion could be taken back by a single undo.
    test::PumpMainLoopUntil([&] { return undo->GroupingLevel() == 0; }, std::chrono::seconds(30));
    undo->BeginGroup();
    UndoableLAction::UndoFor(std::make_unique<DeleteLinkAction>(link), undo, "Delete link");
    undo->EndGroup();
    ASSERT_TRUE(LinkOrder().empty());

    undo->Undo();  // the deletion
    undo->Undo();  // the edit
    ASSERT_EQ(NodeLinks(a).All().size(), 1u);
    // The edit was recorded for the deleted link object, yet undoing it has to restore the name
    // and the empty title on this new one.
    Link* remade = NodeLinks(a).All().at(0);
    EXPECT_EQ(remade->Name(), "agrees");
    EXPECT_EQ(remade->Title(), "");
}

TEST_F(LinkActionsTest, UndoingACreationDeletesTheLinkAnUndoneDeletionRemade) {
    auto create = std::make_unique<CreateLinkAction>(LinkRecord(a, b), nullptr);
    CreateLinkAction* made = create.get();
    UndoableLAction::UndoFor(std::move(create), undo, "Create Link");
    EXPECT_NE(made->GetLink(), nullptr);
    undo->Undo();
    undo->Redo();
    test::PumpMainLoopUntil([&] { return undo->GroupingLevel() == 0; }, std::chrono::seconds(30));
    // Fetched after the redo, because that step creates the link again.
    Link* link = NodeLinks(a).All().at(0);
    undo->BeginGroup();
    UndoableLAction::UndoFor(std::make_unique<DeleteLinkAction>(link), undo, "Delete link");
    undo->EndGroup();
    undo->Undo();  // remakes the link
    ASSERT_EQ(NodeLinks(a).All().size(), 1u);
    // The creation has to delete the link as the undone deletion remade it, not the one it made
    // itself.
    undo->Undo();  // the creation
    EXPECT_TRUE(NodeLinks(a).All().empty());
}

TEST_F(LinkActionsTest, StepsOnAGoneLinkDoNothing) {
    Link* link = MakeLink("agrees", a, b);
    LinkShapeAction shape(link, SRect(0, 0, 1, 1), SRect(2, 2, 3, 3), false);
    LinkEditAction edit(link, LinkRecord(link), nullptr);
    DeleteLinkAction deletion(link);
    // The actions were built while the link existed, and it now goes without their knowledge. None
    // of them may fail or bring it back, the edit included.
    link->Delete();
    shape.Redo();
    edit.Redo();
    deletion.Redo();
    EXPECT_TRUE(LinkOrder().empty());
}

}  // namespace
}  // namespace weft
