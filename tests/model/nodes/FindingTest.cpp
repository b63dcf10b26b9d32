/*
 * Looks notes up by identity and by name, makes and deletes them through helper objects, and
 * follows the history of visits. The helpers are short-lived and work on the document's own index
 * and history, so a finder created after a deletion sees its effect. Name lookup depends on
 * whether the name cache has been built.
 */
#include <gtest/gtest.h>

#include "model/nodes/History.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeFinder.h"
#include "model/nodes/NodeIndex.h"
#include "model/nodes/NodeMaker.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/model/nodes/TestNotes.h"

namespace weft {
namespace {

class Finding : public test::DocumentTest {
protected:
    Node* Make(std::string const& name, Node* elder = nullptr) {
        return Node::Create(name, document->Root(), elder);
    }
    NodeIndex& Index() { return *document->GetIndex(); }
};

TEST_F(Finding, ByIdentityNeedsTheRightCreator) {
    Node* note = Make("Note");
    std::uint32_t id = note->GetWeftwanderID();
    NodeFinder finder(document.get());
    EXPECT_EQ(finder.Find(id, note->Creator()), note);
    EXPECT_EQ(finder.Find(id, note->Creator() + "-elsewhere"), nullptr);
    // No creator is passed here, so the unknown number alone makes the search fail.
    EXPECT_EQ(finder.Find(id + 1000), nullptr);
}

// Before the cache is built the walk takes the first note of the name, alias or not; the
// cache leaves aliases and unnamed notes out.
TEST_F(Finding, TheCacheLeavesOutAliasesAndUnnamedNotes) {
    Node* original = Make("Plans");
    Node* alias = test::TestAlias::Create(original, document->Root());
    Make("", original);
    // Guards the setup: the alias has to come first, or the walk below would meet the original
    // before it.
    ASSERT_EQ(document->Root()->Son(), alias);

    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed("Plans"), alias);
    Index().RebuildNameCache();
    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed("Plans"), original);
    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed(""), nullptr);
}

TEST_F(Finding, MakingPlacesANoteByItsSiblings) {
    Node* parent = Make("Parent");
    Node* elder = nullptr;
    // Each note becomes the elder of the next, giving the order A to D.
    for (char const* name : {"A", "B", "C", "D"}) elder = Node::Create(name, parent, elder);
    Node* made = NodeMaker(document.get()).Make("E", parent, elder);
    ASSERT_NE(made, nullptr);
    // No place was given; after four elder siblings the new note lands at 12, which is 3 for each.
    EXPECT_EQ(made->GetDouble("Xpos"), 12);
    EXPECT_EQ(made->GetDouble("Ypos"), 0);
    EXPECT_EQ(made->ElderBrother(), elder);
    EXPECT_EQ(NodeMaker(parent).Make("F", parent, nullptr, 4, 5)->GetDouble("Ypos"), 5);
}

TEST_F(Finding, ADeleterLetsGoOfItsNote) {
    Node* note = Make("Doomed");
    // Read beforehand, because the note is gone after Delete.
    std::uint32_t id = note->GetWeftwanderID();
    NodeDeleter deleter(note);
    deleter.Delete();
    EXPECT_TRUE(deleter.Invalid());
    EXPECT_EQ(NodeFinder(document.get()).Find(id), nullptr);
}

TEST_F(Finding, TheHistoryRecordsVisitsAndGoesBack) {
    Node* a = Make("A");
    Node* b = Make("B", a);
    History& history = *document->GetHistory();
    EXPECT_FALSE(history.CanBackup());
    history.Remember(a);
    std::shared_ptr<HistoryItem> item;
    // Pop returns false yet still fills in the item, so false does not mean that there was nothing
    // to show.
    EXPECT_FALSE(history.Pop(item));  // one entry: it stays
    EXPECT_EQ(item->GetNode(), a);
    EXPECT_TRUE(history.CanBackup());

    history.Remember(b);
    history.Remember(a);
    // A repeated visit is not merged with the earlier one: A, B, A makes three entries.
    EXPECT_EQ(history.GetHistoryList().size(), 3u);
    EXPECT_TRUE(history.RecentlyRead(b, 0));
    history.RewindTo(1);
    ASSERT_TRUE(history.Current(item));
    EXPECT_EQ(item->GetNode(), a);
    history.Remember(b);
    // Clears the record of what was read along with the entries.
    history.Reset();
    EXPECT_FALSE(history.Current(item));
    EXPECT_FALSE(history.HasRead("A"));
}

}  // namespace
}  // namespace weft
