/*
 * Covers the wrappers around notes and documents, mostly at their edges: no note, no document,
 * aliases, adornments and busy queues. A facade over a null pointer resolves to the one shared
 * NotANode, which answers with defaults and drops attribute writes. Walks and collections differ
 * in whether they include the starting note, adornments or an alias's original, and the tests pin
 * down each choice. The queue tests install a real work queue on the owner and hold it with a
 * gate, which has to be opened before the queue can drain.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "model/document/HypertextFacade.h"
#include "model/document/NoHypertext.h"
#include "model/collections/NodeCollections.h"
#include "model/nodes/NodeFacade.h"
#include "model/collections/NodeFinder.h"
#include "model/nodes/NotANode.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/model/nodes/TestNotes.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// Inside this fixture the short name Adornment means the test double, so the tests below create
// those and not the model's own class.
class Facades : public test::DocumentTest {
protected:
    using Adornment = test::TestAdornment;
};

TEST_F(Facades, TheNullNoteAnswersDefaultsAndIgnoresWrites) {
    NodeFacade facade(nullptr);
    EXPECT_TRUE(facade.Invalid());
    EXPECT_EQ(facade.GetNode(), NotANode::Get());
    // The facade answers with an empty name, although NotANode itself is named "not a node".
    EXPECT_EQ(facade.Name(), "");
    EXPECT_TRUE(facade.GetDate("Modified").IsNever());
    EXPECT_EQ(facade.GetColor("Color"), PColor());
    EXPECT_EQ(facade.GetPreferences(), nullptr);
    EXPECT_EQ(facade.Sentinel(), nullptr);
    EXPECT_EQ(facade.Root(), nullptr);
    facade.Set("Width", "3");
    facade.SetDouble("Width", 3);
    facade.SetBoolean("Checked", true);
    facade.ToggleBoolean("Checked");
    EXPECT_EQ(facade.GetDouble("Width"), 0);
    // The object is shared, so a write that stuck would show up for every other holder of the null
    // note.
    EXPECT_EQ(NotANode::Get()->Properties().size(), 0u);
    int calls = 0;
    // A walk that includes the start still makes one call, so a callback can receive NotANode and
    // must cope with it.
    facade.EnumerateWithSelf([&](Node* note) {
        ++calls;
        EXPECT_EQ(note, NotANode::Get());
    });
    EXPECT_EQ(calls, 1);
}

TEST(NullNote, AnswersNotANodeAndIgnoresWrites) {
    NotANode* none = NotANode::Get();
    EXPECT_FALSE(none->IsValid());
    EXPECT_EQ(none->Name(), "not a node");
    EXPECT_EQ(none->GetWeftwanderID(), 0u);
    EXPECT_EQ(none->Creator(), "");
    EXPECT_EQ(none->GetHypertext(), nullptr);
    // Root and original answer with the object itself, so chained calls do not meet a null pointer
    // here. The hypertext is null, though, and so is the root asked for through a facade.
    EXPECT_EQ(none->Root(), none);
    EXPECT_EQ(none->GetOriginal(), none);
    EXPECT_FALSE(none->IsDestinationOfWebLink());
    // Both answers are true at once, so neither can serve as a test for the null note; IsValid
    // does.
    EXPECT_TRUE(none->CanEdit());
    EXPECT_TRUE(none->ReadOnly());
    none->Set("Width", Value::ForDouble(3));
    none->SetLong("Width", 3);
    none->SetTime("Created", STime::Now());
    EXPECT_EQ(none->Properties().size(), 0u);
    EXPECT_NE(none->GetAction("Rule"), nullptr);
    // Unlike the attribute writes this flag does stick. Since the object is shared, it has to be
    // cleared again before the test ends.
    none->Hide(true);
    EXPECT_TRUE(none->IsHidden());
    none->Hide(false);
    EXPECT_FALSE(none->IsHidden());
    EXPECT_FALSE(none->IsSelected());
    EXPECT_TRUE(none->GetSelectedCells().empty());
}

TEST_F(Facades, FamilyAndPlace) {
    Node* container = Node::Create("Container", document->Root());
    Node* adornment = Adornment::Create(container);
    Node* child = Node::Create("Child", container, adornment);
    EXPECT_EQ(NodeFacade(container).YoungestSonNotAdornment(), nullptr);  // the adornment comes first
    // Only a direct child of the root counts as top level: not the root itself, and not a note one
    // step further down.
    EXPECT_TRUE(NodeFacade(container).IsTopLevel());
    EXPECT_FALSE(NodeFacade(document->Root()).IsTopLevel());
    EXPECT_FALSE(NodeFacade(child).IsTopLevel());
    // The predicate accepts everything, so the sizes show what is walked: the starting note is
    // left out (0 for a childless note), while adornments are counted (2 for the container).
    EXPECT_EQ(NodeFacade(child).Collect([](Node const*) { return true; }).size(), 0);
    EXPECT_EQ(NodeFacade(container).Collect([](Node const*) { return true; }).size(), 2);
    EXPECT_EQ(NodeFacade(child).PreviousAdornment(), adornment);
    EXPECT_EQ(NodeFacade(child).NextAdornment(), nullptr);
}

TEST_F(Facades, AFacadeWithoutADocument) {
    HypertextFacade facade(static_cast<Hypertext*>(nullptr));
    EXPECT_EQ(facade.GetDocument(), nullptr);
    EXPECT_EQ(facade.AgentQueue(), nullptr);
    EXPECT_FALSE(facade.IsClosing());
    EXPECT_EQ(facade.DocumentName(), "");
    bool ran = false;
    // Without a queue both calls drop the block, even the synchronous one, so a caller cannot
    // assume that it has run.
    facade.OnAgentQueue([&] { ran = true; });
    facade.OnAgentQueueSync([&] { ran = true; });
    EXPECT_FALSE(ran);
    // There are no agents to suspend here, but the block is the caller's own work and runs
    // regardless.
    facade.WithAgentsSuspended([&] { ran = true; });
    EXPECT_TRUE(ran);

    HypertextFacade none(HypertextFacade::NoHypertext());
    EXPECT_NE(none.GetHypertext(), nullptr);
    EXPECT_FALSE(none.Valid());
    EXPECT_FALSE(none.CanEdit());
}

// The match is anywhere in the name: "AR" is found in "Garden" and "Bar" as well as at the start
// of "arch". The result is sorted without regard to case; in byte order the capitals would come
// before "arch". "Archive", "Area" and the alias of "Garden" also contain the text but are
// excluded by kind.
TEST_F(Facades, NamesContainingTextIgnoreCaseAndLeaveOutTheRootAdornmentsAndAliases) {
    Node* garden = Node::Create("Garden", document->Root());
    test::TestAlias::Create(garden, document->Root());
    Node::Create("arch", document->Root());
    Node::Create("Bar", document->Root());
    Node::Create("Other", document->Root());
    Adornment::Create(document->Root())->SetName("Area");
    document->Root()->SetName("Archive");
    EXPECT_EQ(HypertextFacade(document.get()).NamesBeginningWith("AR"),
              (std::vector<std::string>{"arch", "Bar", "Garden"}));
}

// Child walks of an alias go through its original; subtree walks stay in the alias's own
// subtree, which is empty.
TEST_F(Facades, ChildWalksOfAnAliasGoThroughItsOriginal) {
    Node* container = Node::Create("Container", document->Root());
    Node* first = Node::Create("First", container);
    Node* second = Node::Create("Second", container, first);
    Node* grandchild = Node::Create("Grandchild", second);
    NodeFacade alias(test::TestAlias::Create(container, document->Root()));

    EXPECT_TRUE(alias.IsContainer());
    // Parents come before their children and the container itself is absent. The grandchild shows
    // that the walk goes below the first level.
    EXPECT_EQ(alias.Collect([](Node const*) { return true; }),
              NodeVector(std::vector<Node*>{first, second, grandchild}));
    EXPECT_EQ(alias.First([](Node* note) { return note->Name() == "Second"; }), second);
    EXPECT_TRUE(alias.AnyChild([first](Node* note) { return note == first; }));
    int children = 0;
    // Direct children only, hence 2 where Collect found 3.
    alias.ApplyToChildren([&](Node*) { ++children; });
    EXPECT_EQ(children, 2);
    int descendants = 0;
    alias.Enumerate([&](Node*) { ++descendants; });
    EXPECT_EQ(descendants, 0);
    // Including the start adds the alias itself, not its original.
    std::vector<Node*> withSelf;
    alias.EnumerateWithSelf([&](Node* note) { withSelf.push_back(note); });
    EXPECT_EQ(withSelf, std::vector<Node*>{alias.GetNode()});
}

TEST_F(Facades, AFinderAnswersTheChangeHolderFromItsDocument) {
    EXPECT_EQ(NodeFinder(document.get()).GetChangeHolder(), document.get());
    EXPECT_EQ(NodeFinder(document->Root()).GetChangeHolder(), document.get());
    EXPECT_EQ(NodeFinder(HypertextFacade::NoHypertext()).GetChangeHolder(), nullptr);
    EXPECT_EQ(NodeFinder(HypertextFacade::NoHypertext()).Root(), HypertextFacade::NoHypertext()->Root());
}

// A container holding an adornment first, then two ordinary notes.
TEST_F(Facades, CollectionsOfRelativesAroundAnAdornment) {
    Node* container = Node::Create("Container", document->Root());
    Node* adornment = Adornment::Create(container);
    Node* a = Node::Create("A", container, adornment);
    Node* b = Node::Create("B", container, a);
    using List = std::vector<Node*>;
    // The label is printed on failure to tell which row broke.
    struct Case {
        char const* what;
        NodeVector found;
        List expected;
    };
    // Children keep the adornment, while the sibling lists drop it, even when the adornment is the
    // note asked about. Siblings include the note itself, so B yields A and B. The root has no
    // siblings and yields nothing, not even itself. Ancestors run from the nearest outwards.
    for (Case const& c : std::vector<Case>{
             {"children", NodeCollections(container).Children(), {adornment, a, b}},
             {"adornments", NodeCollections(container).Adornments(), {adornment}},
             {"adornments of a note without", NodeCollections(a).Adornments(), {}},
             {"siblings", NodeCollections(b).Siblings(), {a, b}},
             {"siblings of an adornment", NodeCollections(adornment).Siblings(), {a, b}},
             {"younger siblings", NodeCollections(a).YoungerSiblings(), {b}},
             {"this and younger", NodeCollections(a).ThisAndYoungerSiblings(), {a, b}},
             {"this and younger of an adornment",
              NodeCollections(adornment).ThisAndYoungerSiblings(),
              {a, b}},
             {"this and younger of the root", NodeCollections(document->Root()).ThisAndYoungerSiblings(), {}},
             {"ancestors", NodeCollections(b).Ancestors(), {container, document->Root()}},
         })
        EXPECT_EQ(c.found, NodeVector(c.expected)) << c.what;
}

// If the main thread queued the block and waited for it, it would be waiting on itself. The block
// runs inline instead, so even a timeout of 0 succeeds.
TEST_F(Facades, OnTheMainThreadAMainQueueBlockRunsAtOnce) {
    bool ran = false;
    EXPECT_TRUE(HypertextFacade(document.get()).OnMainQueueWithTimeout(0, [&] { ran = true; }));
    EXPECT_TRUE(ran);
}

// Past the wait the caller runs the block itself, and the queued copy does nothing: the block
// runs exactly once.
TEST_F(Facades, ASynchronousWorkQueueBlockRunsExactlyOnce) {
    owner->queue = std::make_unique<platform::WorkQueue>("org.weftwander.test");
    test::Gate release;
    // Keeps the queue occupied so that the synchronous call below must time out. The block refers
    // to a local gate, so it has to finish before the test returns.
    owner->queue->Async([&] { release.Wait(); });
    // Atomic because the count can be raised from the caller's thread or from the queue's.
    std::atomic<int> runs{0};
    test::LogCapture log;
    HypertextFacade(document.get()).OnAgentQueueSync([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains("OnAgentQueueSync timed out"));
    release.Open();
    // Draining gives the queued copy its turn; the count staying at 1 proves that it did nothing.
    EXPECT_TRUE(owner->queue->Drain(std::chrono::seconds(5)));
    EXPECT_EQ(runs, 1);

    // With the queue free again, the ordinary path also adds exactly one run.
    HypertextFacade(document.get()).OnAgentQueueSync([&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST_F(Facades, WithAgentsSuspendedHoldsBackQueuedWork) {
    owner->queue = std::make_unique<platform::WorkQueue>("org.weftwander.test");
    std::atomic<bool> queuedRan{false};
    HypertextFacade(document.get()).WithAgentsSuspended([&] {
        // Work is accepted while the queue is suspended but does not start, so this drain has to
        // fail within its 50 ms.
        owner->queue->Async([&] { queuedRan = true; });
        EXPECT_FALSE(owner->queue->Drain(std::chrono::milliseconds(50)));
        EXPECT_FALSE(queuedRan);
    });
    // The suspension ends with the call, and the work queued during it then runs without being
    // submitted again.
    EXPECT_TRUE(owner->queue->Drain(std::chrono::seconds(5)));
    EXPECT_TRUE(queuedRan);
}

// A queue still busy after 2 s is suspended all the same; the caller's block runs while nothing
// new starts there.
TEST_F(Facades, WithAgentsSuspendedWaitsAtMostTwoSecondsForABusyQueue) {
    owner->queue = std::make_unique<platform::WorkQueue>("org.weftwander.test");
    test::Gate release;
    // This block is already running when the suspension is asked for, and it cannot end before the
    // gate opens, so the wait is bound to expire.
    owner->queue->Async([&] { release.Wait(); });
    test::LogCapture log;
    bool ran = false;
    HypertextFacade(document.get()).WithAgentsSuspended([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains("OnAgentQueueWithTimeout timed out"));
    release.Open();
    EXPECT_TRUE(owner->queue->Drain(std::chrono::seconds(5)));
}

TEST_F(Facades, AWalkStopsOnceTheDocumentStartsClosing) {
    // Lets a test switch the document to closing in the middle of a walk.
    class ClosingDocument : public test::TestDocument {
    public:
        bool Closing() const override { return closing; }
        std::atomic<bool> closing{false};
    };
    auto closingOwner = std::make_shared<ClosingDocument>();
    document->SetDocument(closingOwner);
    Node* first = Node::Create("First", document->Root());
    Node::Create("Second", document->Root(), first);
    std::vector<Node*> visited;
    // The first note raises the flag during its own visit, so it is still recorded. The flag takes
    // effect before the next visit, and the second note is not reached.
    HypertextFacade(document.get()).Apply([&](Node* note) {
        visited.push_back(note);
        if (note == first) closingOwner->closing = true;
    });
    EXPECT_EQ(visited, (std::vector<Node*>{document->Root(), first}));
    // Lowered again so that what follows, the fixture's teardown included, does not see a closing
    // document.
    closingOwner->closing = false;
}

}  // namespace
}  // namespace weft
