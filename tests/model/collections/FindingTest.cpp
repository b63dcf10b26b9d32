#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "model/collections/NodeFinder.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeMaker.h"
#include "model/reading/History.h"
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
    EXPECT_EQ(finder.Find(id + 1000), nullptr);
}

// Finding by name leaves aliases and unnamed notes out, even an alias that comes first.
TEST_F(Finding, ByNameLeavesOutAliasesAndUnnamedNotes) {
    Node* original = Make("Plans");
    Node* alias = test::TestAlias::Create(original, document->Root());
    Make("", original);
    ASSERT_EQ(document->Root()->Son(), alias);

    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed("Plans"), original);
    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed(""), nullptr);
}

// The index follows every change as it happens: nothing is rebuilt and nothing waits.
TEST_F(Finding, ByNameFollowsRenamesAdditionsAndRemovalsAtOnce) {
    NodeFinder finder(document.get());
    Node* a = Make("Alpha");
    EXPECT_EQ(finder.FindNodeNamed("Alpha"), a);

    a->SetName("Beta");
    EXPECT_EQ(finder.FindNodeNamed("Alpha"), nullptr);
    EXPECT_EQ(finder.FindNodeNamed("Beta"), a);

    Node* b = Make("Beta", a);  // after a
    EXPECT_EQ(finder.FindNodeNamed("Beta"), a);
    Node* c = Make("Beta");  // filed last, but first in the outline
    EXPECT_EQ(finder.FindNodeNamed("Beta"), c);

    c->Hide();  // removing the first of several leaves the next one findable
    EXPECT_EQ(finder.FindNodeNamed("Beta"), a);
    c->SetName("Delta");  // a hidden note is not filed again by renaming it
    EXPECT_EQ(finder.FindNodeNamed("Delta"), nullptr);
    EXPECT_FALSE(Index().Has(c));
    a->SetName("Gamma");
    EXPECT_EQ(finder.FindNodeNamed("Beta"), b);
    EXPECT_EQ(finder.FindNodeNamed("Gamma"), a);
    delete b;
    EXPECT_EQ(finder.FindNodeNamed("Beta"), nullptr);
    EXPECT_FALSE(Index().NeedsUpdate());
}

// With a name attribute, setting or removing the name through the attribute refiles the note.
TEST_F(Finding, ANameSetThroughItsAttributeIsRefiled) {
    document->AttributeStorage()->CreateNameAttribute("Name", "General");
    NodeFinder finder(document.get());
    Node* note = Make("Before");
    EXPECT_EQ(finder.FindNodeNamed("Before"), note);
    note->Set("Name", "After");
    EXPECT_EQ(finder.FindNodeNamed("Before"), nullptr);
    EXPECT_EQ(finder.FindNodeNamed("After"), note);
    note->Remove("Name");
    EXPECT_EQ(finder.FindNodeNamed("After"), nullptr);
}

// Among notes of one name the first in the outline answers, however deep it sits; notes
// outside the tree and adornments are not found by name.
TEST_F(Finding, ASharedNameAnswersTheFirstInTheOutline) {
    Node* outer = Make("Outer");
    Node* later = Make("Shared", outer);
    Node* inner = Node::Create("Inner", outer);
    Node* deep = Node::Create("Shared", inner);
    Node* adornment = test::TestAdornment::Create(document->Root());
    adornment->SetName("Shared");
    document->AddNode(adornment);
    Node* loose = document->MakeNode();
    loose->SetName("Loose");
    NodeFinder finder(document.get());

    EXPECT_EQ(finder.FindNodeNamed("Shared"), deep);
    outer->SetName("Shared");  // a container comes before what it holds
    EXPECT_EQ(finder.FindNodeNamed("Shared"), outer);
    outer->SetName("Outer");
    inner->Hide();
    EXPECT_EQ(finder.FindNodeNamed("Shared"), later);
    later->Hide();
    EXPECT_EQ(finder.FindNodeNamed("Shared"), nullptr);
    EXPECT_TRUE(finder.HasNode(adornment));
    EXPECT_EQ(finder.FindNodeNamed("Loose"), nullptr);
    EXPECT_TRUE(finder.HasNode(loose));
    delete loose;
}

// A shared name's first note is kept between finds; any change of the tree or of the names
// filed finds it afresh.
TEST_F(Finding, ASharedNameFollowsMovesAndRenamesBetweenFinds) {
    Node* first = Make("Shared");
    Node* second = Make("Shared", first);
    Node* other = Make("Other", second);
    NodeFinder finder(document.get());
    EXPECT_EQ(finder.FindNodeNamed("Shared"), first);
    EXPECT_EQ(finder.FindNodeNamed("Shared"), first);
    document->Root()->AddFirstSon(second);
    EXPECT_EQ(finder.FindNodeNamed("Shared"), second);
    Node::Create("Inner", other)->SetName("Shared");
    first->AddFirstSon(second);
    EXPECT_EQ(finder.FindNodeNamed("Shared"), first);
    other->AddFirstSon(first);
    EXPECT_EQ(finder.FindNodeNamed("Shared"), first);
    other->SetName("Shared");
    EXPECT_EQ(finder.FindNodeNamed("Shared"), other);
}

// A note found by its name is found again at once, but not once it has left the tree, and
// again once it is back.
TEST_F(Finding, AnOnlyNoteOfItsNameFollowsItsTreeBetweenFinds) {
    Node* note = document->MakeNode();
    note->SetName("Loose");
    Node* holder = document->MakeNode();
    NodeFinder finder(document.get());
    EXPECT_EQ(finder.FindNodeNamed("Loose"), nullptr);
    document->Root()->AddFirstSon(note);
    EXPECT_EQ(finder.FindNodeNamed("Loose"), note);
    EXPECT_EQ(finder.FindNodeNamed("Loose"), note);
    holder->AddFirstSon(note);
    EXPECT_EQ(finder.FindNodeNamed("Loose"), nullptr);
    document->Root()->AddFirstSon(holder);
    EXPECT_EQ(finder.FindNodeNamed("Loose"), note);
    holder->Hide();
    EXPECT_EQ(finder.FindNodeNamed("Loose"), nullptr);
}

// Notes that share a number are found in the order they were filed.
TEST_F(Finding, ASharedNumberAnswersTheNoteFiledFirst) {
    Node* a = Make("A");
    Node* b = Make("B", a);
    Node* c = Make("C", b);
    std::uint32_t shared = a->GetWeftwanderID();
    b->SetID(shared, "b");
    c->SetID(shared, "c");
    EXPECT_EQ(Index().Find(shared), a);
    EXPECT_EQ(Index().Find(shared, "c"), c);

    a->Hide();
    EXPECT_EQ(Index().Find(shared), b);
    EXPECT_EQ(Index().Find(shared, a->Creator()), nullptr);
    b->SetID(shared + 1, "b");
    EXPECT_EQ(Index().Find(shared), c);
    EXPECT_EQ(Index().Find(shared + 1), b);
    document->Root()->AddFirstSon(a);
    a->Show();
    EXPECT_EQ(Index().Find(shared), c);
    EXPECT_EQ(Index().Find(shared, a->Creator()), a);
}

// Notes sharing both a name and a number stay findable by each while the others leave: a note
// that takes a leaving one's place among the name's notes is found again where it went.
TEST_F(Finding, NotesSharingANameAndANumberLeaveOneAtATime) {
    Node* a = Make("Same");
    Node* b = Make("Same", a);
    Node* c = Make("Same", b);
    std::uint32_t shared = a->GetWeftwanderID();
    b->SetID(shared, "b");
    c->SetID(shared, "c");
    NodeFinder finder(document.get());

    a->Hide();
    EXPECT_EQ(finder.FindNodeNamed("Same"), b);
    EXPECT_EQ(Index().Find(shared), b);
    b->SetName("Other");
    EXPECT_EQ(finder.FindNodeNamed("Same"), c);
    EXPECT_EQ(finder.FindNodeNamed("Other"), b);
    delete c;
    EXPECT_EQ(finder.FindNodeNamed("Same"), nullptr);
    EXPECT_EQ(Index().Find(shared), b);
    EXPECT_TRUE(Index().Has(b));
    EXPECT_FALSE(Index().Has(a));
}

// The table of numbers made for the notes a document expects has room for them and no more, in
// places of any count: numbers whose runs wrap round its end stay found as the notes before them
// leave.
TEST_F(Finding, NumbersStayFoundAsOthersLeaveTheTableMadeForTheExpectedNotes) {
    document->ExpectNotes(37);
    std::vector<Node*> notes;
    for (int i = 0; i < 40; ++i) notes.push_back(Make("N" + std::to_string(i)));
    std::shuffle(notes.begin(), notes.end(), std::mt19937(5));
    while (!notes.empty()) {
        std::uint32_t const gone = notes.back()->GetWeftwanderID();
        notes.back()->Hide();
        notes.pop_back();
        EXPECT_EQ(Index().Find(gone), nullptr);
        for (Node* note : notes) ASSERT_EQ(Index().Find(note->GetWeftwanderID()), note);
    }
}

TEST_F(Finding, MakingPlacesANoteByItsSiblings) {
    Node* parent = Make("Parent");
    Node* elder = nullptr;
    for (char const* name : {"A", "B", "C", "D"}) elder = Node::Create(name, parent, elder);
    Node* made = NodeMaker(document.get()).Make("E", parent, elder);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDouble("Xpos"), 12);
    EXPECT_EQ(made->GetDouble("Ypos"), 0);
    EXPECT_EQ(made->ElderBrother(), elder);
    EXPECT_EQ(NodeMaker(parent).Make("F", parent, nullptr, 4, 5)->GetDouble("Ypos"), 5);
}

TEST_F(Finding, ADeleterLetsGoOfItsNote) {
    Node* note = Make("Doomed");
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
    EXPECT_FALSE(history.Pop(item));  // one entry: it stays
    EXPECT_EQ(item->GetNode(), a);
    EXPECT_TRUE(history.CanBackup());

    history.Remember(b);
    history.Remember(a);
    EXPECT_EQ(history.GetHistoryList().size(), 3u);
    EXPECT_TRUE(history.RecentlyRead(b, 0));
    history.RewindTo(1);
    ASSERT_TRUE(history.Current(item));
    EXPECT_EQ(item->GetNode(), a);
    history.Remember(b);
    history.Reset();
    EXPECT_FALSE(history.Current(item));
    EXPECT_FALSE(history.HasRead("A"));
}

// Removing a note takes all its visits out of every reading of the list; a visit made after the
// removal stays, and one removal after another takes it out too.
TEST_F(Finding, TheHistoryForgetsARemovedNoteButNotItsLaterVisits) {
    Node* a = Make("A");
    Node* b = Make("B", a);
    Node* c = Make("C", b);
    History& history = *document->GetHistory();
    auto notes = [&history] {
        std::vector<Node*> listed;
        for (auto const& item : history.GetHistoryList()) listed.push_back(item->GetNode());
        return listed;
    };
    for (Node* note : {a, b, a, c}) history.Remember(note);
    history.Remove(a);
    EXPECT_EQ(notes(), (std::vector<Node*>{b, c}));
    EXPECT_FALSE(history.HasRead(a));
    history.Remove(c);
    std::shared_ptr<HistoryItem> item;
    ASSERT_TRUE(history.Current(item));
    EXPECT_EQ(item->GetNode(), b);
    history.Remember(b);  // already the current entry
    history.Remember(a);
    EXPECT_EQ(notes(), (std::vector<Node*>{b, a}));
    history.Remove(b);
    history.Remove(a);
    EXPECT_FALSE(history.CanBackup());
    history.Remember(c);
    EXPECT_EQ(notes(), (std::vector<Node*>{c}));
    EXPECT_TRUE(history.RecentlyRead(c, 0));
}

}  // namespace
}  // namespace weft
