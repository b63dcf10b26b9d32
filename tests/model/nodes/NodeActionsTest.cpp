/*
 * Checks when notes run their actions, queries and sorts, mostly through NodeActions. FakeLanguage
 * stands in for the action language and records its runs, so a test sets action texts, calls
 * Forget to drop the runs of the setup, takes a step and compares what was recorded. The fixture
 * installs services and language before the document is built and takes them away after it is
 * destroyed. The sorting tests compare the order of children instead, and some use a StChanges to
 * hold back delivery, since delivering changes sorts containers by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/document/ActionContext.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/AdornmentList.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/collections/NodeCollections.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/changes/StChanges.h"
#include "platform/MainQueue.h"
#include "tests/model/nodes/FakeLanguage.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using Runs = std::vector<test::FakeLanguage::Run>;
using Texts = std::vector<std::string>;
using V = std::vector<Node*>;

class NoteActions : public ::testing::Test {
protected:
    NoteActions() {
        previous = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        Action::Install(&language);
        document = std::make_unique<Hypertext>();
        map = Node::Create("Map", document->Root());
    }
    ~NoteActions() override {
        // The document goes while the language and services it was built with are still installed;
        // left to the member destructors, it would outlast their installation.
        document.reset();
        Action::Install(nullptr);
        DocumentServices::Install(previous);
    }
    // Moving a note this way runs no arrival action; a test that wants one asks NodeActions for
    // it.
    static void Place(Node* note, double x, double y, double width, double height) {
        NodePosition(note).SetPosition(x, y);
        note->SetDouble("Width", width);
        note->SetDouble("Height", height);
    }
    // A smart adornment named Board at (0, 0), 10 by 10, gathering the notes its query matches.
    Node* Board(std::string const& query) {
        Node* board = Adornment::Create(map, map->YoungestSon(), 0, 0, true);
        board->SetName("Board");
        Place(board, 0, 0, 10, 10);
        board->Set("AgentQuery", query);
        board->SetDouble("AgentPriority", 0);
        return board;
    }
    static V Children(Node* note) {
        NodeVector children = NodeCollections(note).Children();
        return V(children.begin(), children.end());
    }

    std::shared_ptr<DocumentServices const> previous;
    test::FakeLanguage language;
    std::unique_ptr<Hypertext> document;
    Node* map;
};

TEST_F(NoteActions, ANewNoteRunsItsContainersAndItsAdornmentsOnAdd) {
    map->Set("OnAdd", std::string("Subtitle=added"));
    Node* board = Board("");
    board->Set("OnAdd", std::string("Text=$Name"));
    language.Forget();

    Node* note = Node::Create("N", map, nullptr, 2, 2);
    EXPECT_EQ(note->GetString("Subtitle"), "added");
    EXPECT_EQ(note->GetString("Text"), "N");
    // The note at (2, 2) lies on the 10 by 10 board, so two actions run, the container's before
    // the adornment's. The last field of a run names the current adornment, "-" for none, and the
    // context is cleared afterwards.
    EXPECT_EQ(language.Runs(), (Runs{{"Subtitle=added", "N", "-", "-"}, {"Text=$Name", "N", "-", "Board"}}));
    EXPECT_EQ(document->CurrentContext()->CurrentAdornment(), nullptr);

    // Far from the board only the container's runs; an adornment runs neither.
    language.Forget();
    Node::Create("Far", map, nullptr, 50, 50);
    EXPECT_EQ(language.RunsOn("Far"), Texts{"Subtitle=added"});
    // This adornment lies on the board at (1, 1), yet neither making it nor the two calls add to
    // the single run left by Far.
    Node* second = Adornment::Create(map, board, 1, 1, true);
    NodeActions(second).OnAdd(map);
    NodeActions(second).OnAdornments();
    EXPECT_EQ(language.Runs().size(), 1u);
}

TEST_F(NoteActions, ARestoredNoteRunsNoArrivalActions) {
    map->Set("OnAdd", std::string("Subtitle=added"));
    Board("")->Set("OnAdd", std::string("Text=$Name"));
    language.Forget();
    // The same spot at (2, 2) sets off both actions for a created note; a restored one keeps its
    // position and runs neither.
    Node* note = Node::Restore("Read", map, nullptr, 2, 2);
    EXPECT_TRUE(language.Runs().empty());
    EXPECT_EQ(note->GetString("Subtitle"), "");
    EXPECT_EQ(note->GetDouble("Xpos"), 2);
}

// A note restored in two steps ends as one restored at once, keeping whatever was stored in
// between and filed in the index under its stored name and identity only.
TEST_F(NoteActions, ARestoreInTwoStepsKeepsTheStoredValuesAndFillsTheRest) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> stored;
        std::string name;
        double x, y;
    };
    NodeIndex const& index = *document->GetIndex();
    std::uint32_t number = 7000;
    // The cases store nothing, a name before a coordinate, and a coordinate before the name. What
    // was not stored ends as an empty name or a 0.
    for (Case const& c : {Case{{}, "", 0, 0}, Case{{{"Name", "Read"}, {"Xpos", "5"}}, "Read", 5, 0},
                          Case{{{"Ypos", "3"}, {"Name", "Other"}}, "Other", 0, 3}}) {
        NodeID identity(++number, "me");
        Node* note = Node::BeginRestore(identity, map, nullptr);
        ASSERT_NE(note, nullptr);
        for (auto const& [name, text] : c.stored) note->Set(name, text);
        note->FinishRestore();
        EXPECT_TRUE(note->GetID().Equal(identity));
        EXPECT_EQ(index.Find(number), note);
        // Even a value that was not stored must be the note's own after FinishRestore, not one
        // that shows through from a default.
        for (char const* name : {"Name", "Xpos", "Ypos"})
            EXPECT_TRUE(note->DoGetImmediate(note->GetAttribute(name))) << name;
        EXPECT_EQ(note->Name(), c.name);
        EXPECT_EQ(note->GetDouble("Xpos"), c.x);
        EXPECT_EQ(note->GetDouble("Ypos"), c.y);
        // Asked in each case, the one without a stored name included: nothing may be filed under
        // this name.
        EXPECT_EQ(index.Find("untitled"), nullptr);
        if (!c.name.empty()) {
            EXPECT_EQ(index.Find(c.name), note);
        }
    }
    EXPECT_TRUE(language.Runs().empty());
}

TEST_F(NoteActions, OnlyAdornmentsNewlyEnteredRunTheirOnAdd) {
    Node* board = Board("");
    board->Set("OnAdd", std::string("Subtitle=on"));
    Node* note = Node::Create("N", map, nullptr, 60, 60);
    language.Forget();
    Place(note, 1, 1, 2, 2);
    // Passing the board as an adornment the note was already on keeps its OnAdd from running.
    // Without the argument the board counts as newly entered.
    NodeActions(note).OnAdornments(NodeVector(board));
    EXPECT_TRUE(language.Runs().empty());
    NodeActions(note).OnAdornments();
    EXPECT_EQ(language.RunsOn("N"), Texts{"Subtitle=on"});
}

// A drag remembers the adornments its note starts on: while it is dragged nothing runs, and
// once it has moved only the adornments newly reached run their OnAdd.
TEST_F(NoteActions, AMovedNoteRunsTheOnAddOfOnlyTheAdornmentsItArrivesOn) {
    Node* start = Board("");
    start->Set("OnAdd", std::string("Subtitle=start"));
    Node* goal = Adornment::Create(map, start, 20, 0, true);
    goal->SetName("Goal");
    Place(goal, 20, 0, 10, 10);
    goal->Set("OnAdd", std::string("Subtitle=goal"));
    Node* note = Node::Create("N", map, start, 1, 1);
    note->SetDouble("Width", 2);
    note->SetDouble("Height", 2);
    language.Forget();

    // Start covers x from 0 to 10 and Goal from 20 to 30, so (1, 1) and (2, 2) lie on Start, while
    // (21, 1) and (22, 2) lie on Goal.
    NodePosition position(note);
    position.RememberOldAdornments();
    EXPECT_EQ(position.OldAdornments(), NodeVector(start));
    // A drag is on while the context holds the dragged notes; the empty vector further down ends
    // it.
    document->CurrentContext()->IsDragging(NodeVector(note));
    position.DoMoveTo(map, 21, 1);
    position.JustMoved(false, position.OldAdornments());
    EXPECT_TRUE(language.Runs().empty()) << "while dragged";
    document->CurrentContext()->IsDragging(NodeVector());
    position.DoMoveTo(map, 2, 2);
    position.JustMoved(false, position.OldAdornments());
    EXPECT_TRUE(language.Runs().empty()) << "back on the adornment it started on";
    position.DoMoveTo(map, 22, 2);
    position.JustMoved(false, position.OldAdornments());
    EXPECT_EQ(language.RunsOn("N"), Texts{"Subtitle=goal"});

    // With the memory cleared, Start counts as newly reached too, although the note began there.
    // The OnAdd waits for JustMoved.
    position.ClearOldAdornments();
    EXPECT_TRUE(position.OldAdornments().empty());
    language.Forget();
    position.DoMoveTo(map, 2, 2);
    EXPECT_TRUE(language.Runs().empty()) << "the move itself runs nothing";
    position.JustMoved(false, position.OldAdornments());
    EXPECT_EQ(language.RunsOn("N"), Texts{"Subtitle=start"});
}

TEST_F(NoteActions, ANoteMovedIntoAnotherContainerRunsItsOnAdd) {
    Node* box = Node::Create("Box", map, nullptr, 40, 40);
    box->Set("OnAdd", std::string("Subtitle=boxed"));
    Node* note = Node::Create("N", map, box, 1, 1);
    language.Forget();
    NodePosition(note).DoMoveTo(box, 3, 3);
    // The true goes with a change of container; the moves within the map pass false. The empty
    // vector means the note came from no adornment.
    NodePosition(note).JustMoved(true, NodeVector());
    EXPECT_EQ(language.RunsOn("N"), Texts{"Subtitle=boxed"});
}

TEST_F(NoteActions, ASmartAdornmentGathersMatchesAndSpacesOutTheOthers) {
    Node* stay = Node::Create("Stay", map);
    Node* a = Node::Create("A", stay);
    Node* b = Node::Create("B", a);
    Node* c = Node::Create("C", b);
    // The siblings, in this order: Stay, C, B, A; then the board, last.
    Node* board = Board("$Subtitle");
    board->Set("OnAdd", std::string("Text=arrived"));
    // Each note is put directly after Stay, so the last one moved stands closest to it: C, B, A.
    for (Node* n : {a, b, c}) {
        NodePosition(n).DoMoveToInternal(map, stay, 0, 0);
        Place(n, 1, 1, 2, 2);
    }
    Place(stay, 3, 3, 2, 2);
    stay->Set("Subtitle", std::string("yes"));
    language.Forget();

    NodeActions(map).RunSmartAdornments();
    EXPECT_TRUE(AdornmentList(stay).OnAdornment(board));
    EXPECT_EQ(stay->GetString("Text"), "");  // already on the board: no arrival
    struct Case {
        Node* note;
        double x, y;
    };
    // Notes on the board that do not match leave it in sibling order. The first goes to x 10.5,
    // half a unit past the board's right edge at 10, and each following one lands 0.1 further in
    // both directions: (10.6, 0.1), then (10.7, 0.2).
    for (Case const& expected : std::vector<Case>{{c, 10.5, 0}, {b, 10.6, 0.1}, {a, 10.7, 0.2}}) {
        EXPECT_DOUBLE_EQ(expected.note->GetDouble("Xpos"), expected.x) << expected.note->Name();
        EXPECT_DOUBLE_EQ(expected.note->GetDouble("Ypos"), expected.y) << expected.note->Name();
    }

    // A match from off the board arrives at its corner and runs its OnAdd once.
    a->Set("Subtitle", std::string("yes"));
    NodeActions(map).RunSmartAdornments();
    EXPECT_TRUE(AdornmentList(a).OnAdornment(board));
    // Runs were not forgotten between the two passes, so A's query shows once for each, marked
    // with "?", and the arrival only after the second.
    EXPECT_EQ(language.RunsOn("A"), (Texts{"?$Subtitle", "?$Subtitle", "Text=arrived"}));
    EXPECT_EQ(document->CurrentContext()->CurrentAdornment(), nullptr);
}

TEST_F(NoteActions, AQueryThatDoesNotParseMatchesNoNote) {
    Node* on = Node::Create("On", map);
    Node* board = Board("bad(");
    Place(on, 1, 1, 2, 2);
    Node* off = Node::Create("Off", map, on, 40, 40);
    EXPECT_FALSE(NodeActions(map).SatisfiesQuery(on, board));
    // A query that fails counts as no match, not as a reason to skip the board: On is moved off
    // it. Off was not on the board and stays where it was.
    NodeActions(map).RunSmartAdornments();
    EXPECT_FALSE(AdornmentList(on).OnAdornment(board));
    EXPECT_FALSE(AdornmentList(off).OnAdornment(board));
    EXPECT_DOUBLE_EQ(off->GetDouble("Xpos"), 40);
}

TEST_F(NoteActions, QueriesReadTheirTruthAsTheLanguageDoes) {
    Node* board = Board("$Subtitle");
    Node* note = Node::Create("N", map);
    struct Case {
        std::string value;
        bool matches;
    };
    for (Case const& c :
         std::vector<Case>{{"", false}, {"false", false}, {"0", false}, {"never", false}, {"x", true}}) {
        note->Set("Subtitle", c.value);
        EXPECT_EQ(NodeActions(map).SatisfiesQuery(note, board), c.matches) << c.value;
    }
    // The note's Subtitle is still x here, which matched a moment ago; an empty query does not
    // match even so.
    board->Set("AgentQuery", std::string());
    EXPECT_FALSE(NodeActions(map).SatisfiesQuery(note, board));
}

TEST_F(NoteActions, RunningANoteNowGoesToItsDocumentObject) {
    NodeActions(map).Do();  // no document object yet: nothing to ask
    auto owner = std::make_shared<test::TestDocument>();
    document->SetDocument(owner);
    NodeActions(map).Do();
    NodeActions(nullptr).Do();
    // Three calls leave one entry: the one made without a document object is not caught up later,
    // and the null note is ignored.
    EXPECT_EQ(owner->done, std::vector<Node*>{map});
}

TEST_F(NoteActions, RulesEdictsAndVisitsRunUnderTheirSwitches) {
    Node* note = Node::Create("N", map);
    Node* other = Node::Create("Other", map);
    ActionContext& context = *document->CurrentContext();
    context.CurrentThat(other);
    note->Set("Rule", std::string("Subtitle=that"));
    note->Set("Edict", std::string("Text=that"));
    language.Forget();

    // "that" is Other before both calls. RunRule binds it to the note for the length of the run
    // and puts Other back, while PerformEdict leaves it, so the two texts read N and Other.
    NodeActions(note).RunRule();
    NodeActions(note).PerformEdict();
    EXPECT_EQ(note->GetString("Subtitle"), "N");  // the rule's "that" is the note
    EXPECT_EQ(note->GetString("Text"), "Other");  // the edict's is left alone
    EXPECT_EQ(context.CurrentThat(), other);
    EXPECT_TRUE(NodeActions(note).HasEdict());

    language.Forget();
    note->SetBoolean("RuleDisabled", true);
    note->SetBoolean("EdictDisabled", true);
    NodeActions(note).RunRule();
    NodeActions(note).PerformEdict();
    EXPECT_TRUE(language.Runs().empty());
}

TEST_F(NoteActions, AVisitRunsBeforeVisitThenOnVisitWithOneBinding) {
    Node* note = Node::Create("N", map);
    note->Set("BeforeVisit", std::string("let x=7"));
    language.Forget();
    NodeActions(note).OnVisit();
    EXPECT_TRUE(language.Runs().empty());  // without OnVisit, BeforeVisit waits too

    note->Set("OnVisit", std::string("Subtitle=$x;Text=that"));
    // The x bound by BeforeVisit is still there when OnVisit runs, so $x reads 7, and "that" is
    // the visited note until the visit ends.
    NodeActions(note).OnVisit();
    EXPECT_EQ(language.RunsOn("N"), (Texts{"let x=7", "Subtitle=$x;Text=that"}));
    EXPECT_EQ(note->GetString("Subtitle"), "7");
    EXPECT_EQ(note->GetString("Text"), "N");
    EXPECT_EQ(document->CurrentContext()->CurrentThat(), nullptr);
}

TEST_F(NoteActions, ActionTextsThatDoNotCompileDoNothing) {
    Node* note = Node::Create("N", map);
    // The text stands or falls as a whole: the part that does not compile keeps the first
    // statement from setting Subtitle.
    NodeActions(note).Do("Subtitle=x;throw");
    NodeActions(note).Do("Text=done");
    EXPECT_EQ(note->GetString("Subtitle"), "");
    EXPECT_EQ(note->GetString("Text"), "done");
    // Evaluate gives the error text as its result.
    EXPECT_EQ(NodeActions(note).Evaluate("bad(", true), "syntax error: bad(");
}

TEST_F(NoteActions, SortingOrdersChildrenAndAnnouncesOnlyAChange) {
    StChanges batch(document.get());  // no delivery, so nothing sorts by itself
    Node* c = Node::Create("C", map);
    Node* a = Node::Create("A", map, c);
    Node* b = Node::Create("B", map, a);
    map->Set("Sort", std::string("Name"));
    ASSERT_EQ(Children(map), (V{c, a, b}));
    // Taking the pending changes empties them, so what is pending afterwards was caused by the
    // sort alone. The second sort finds the order right and reports nothing.
    document->TakeChanges();
    NodeActions(map).SortNow();
    EXPECT_EQ(Children(map), (V{a, b, c}));
    EXPECT_NE(document->PendingChanges(map) & Node::ChangedChildren, 0u);

    document->TakeChanges();
    NodeActions(map).SortNow();
    EXPECT_EQ(document->PendingChanges(map), 0u);

    map->SetBoolean("SortBackward", true);
    NodeActions(map).SortNow();
    EXPECT_EQ(Children(map), (V{c, b, a}));
    EXPECT_FALSE(NodeActions(a).NeedsSort());
}

TEST_F(NoteActions, ADeliveryOfChangesSortsTheContainersFirst) {
    Node *a, *b;
    {
        // Inside this scope the children keep the order B, A; leaving it ends the batch, which
        // delivers the changes and sorts them.
        StChanges batch(document.get());
        b = Node::Create("B", map);
        a = Node::Create("A", map, b);
        map->Set("Sort", std::string("Name"));
        EXPECT_EQ(Children(map), (V{b, a}));
    }
    EXPECT_EQ(Children(map), (V{a, b}));
}

// A document whose notes were never given a sort key still sorts a container whose key comes
// from the definition's default, a container deep in a chain included.
TEST_F(NoteActions, ADeliverySortsByTheDefaultKeyWhenNoNoteHasOne) {
    Node* deep = map;
    for (int level = 0; level < 5; ++level) deep = Node::Create("Level", deep);
    Node *b, *a;
    {
        // No note has a key yet, so this delivery leaves B before A.
        StChanges batch(document.get());
        b = Node::Create("B", deep);
        a = Node::Create("A", deep, b);
    }
    EXPECT_EQ(Children(deep), (V{b, a}));
    // The key now comes from the attribute's default alone. C is added after A, and B, A, C ends
    // as A, B, C.
    document->AttributeStorage()->GetAttribute("Sort")->SetDefault(std::string("Name"));
    Node::Create("C", deep, a);
    EXPECT_EQ(Children(deep).front(), a);
    EXPECT_EQ(Children(deep).back()->Name(), "C");
}

// A note's sort key may come from another note: its prototype (at any depth) or, for an alias,
// its original. A change there must still sort the container the note sits in.
TEST_F(NoteActions, ADeliverySortsContainersWhoseKeysCameFromTheChangedNote) {
    Node* proto = Node::Create("Proto", document->Root());
    Node* original = Node::Create("Original", document->Root());
    Node* instance = Node::Create("Instance", document->Root());
    instance->SetPrototype(proto);
    struct Case {
        char const* what;
        Node* source;                       // the note whose value changes
        std::function<Node*(Node*)> place;  // puts a note taking its key from the source in a box
    };
    Case const cases[] = {
        {"plain", nullptr, [](Node* box) { return Node::Create("Own", box); }},
        {"instance", proto,
         [&](Node* box) {
             Node* note = Node::Create("Inheriting", box);
             note->SetPrototype(proto);
             return note;
         }},
        {"instance of an instance", proto,
         [&](Node* box) {
             Node* note = Node::Create("Inheriting twice", box);
             note->SetPrototype(instance);
             return note;
         }},
        {"alias", original,
         [&](Node* box) { return NodeMaker(document.get()).MakeAlias(original, box, nullptr); }},
    };
    for (Case const& c : cases) {
        Node* box = Node::Create(std::string("Box for ") + c.what, document->Root());
        box->Set("Sort", std::string("Subtitle"));
        Node* fixed = Node::Create("Fixed", box);
        fixed->Set("Subtitle", std::string("m"));
        Node* moving = c.place(box);
        // In the plain case the moving note is its own source.
        Node* source = c.source != nullptr ? c.source : moving;
        // Fixed has the key m. An a in the source puts the moving note before it, z after it and b
        // before it again, so a change that failed to sort the box would leave the wrong order.
        source->Set("Subtitle", std::string("a"));
        EXPECT_EQ(Children(box), (V{moving, fixed})) << c.what;
        source->Set("Subtitle", std::string("z"));
        EXPECT_EQ(Children(box), (V{fixed, moving})) << c.what;
        source->Set("Subtitle", std::string("b"));
        EXPECT_EQ(Children(box), (V{moving, fixed})) << c.what;
    }
}

// A key that counts descendants changes with a note made far below the container's children:
// the container is sorted again, however deep the new note.
TEST_F(NoteActions, ADeliverySortsAContainerWhoseKeyCountsDescendantsAfterADeepChange) {
    Node* box = Node::Create("Box", document->Root());
    Node* p = Node::Create("P", box);
    Node* q = Node::Create("Q", box, p);
    Node* deepUnderP = Node::Create("P1", p);
    Node::Create("Q2", Node::Create("Q1", q));
    box->Set("Sort", std::string("DescendantCount"));
    ASSERT_EQ(Children(box), (V{p, q}));
    // P starts with one descendant and Q with two, so P stands first. Three more notes below P1
    // give P four, and Q with two moves ahead.
    for (int level = 0; level < 3; ++level) deepUnderP = Node::Create("Deeper", deepUnderP);
    EXPECT_EQ(Children(box), (V{q, p}));
}

TEST_F(NoteActions, SortAdornmentsPutsThemBehindTheOtherChildren) {
    Node* a = Adornment::Create(map, nullptr, 0, 0, true);
    Node* p = Node::Create("P", map, a);
    Node* b = Adornment::Create(map, p, 0, 0, true);
    Node* q = Node::Create("Q", map, b);
    Place(a, 5, 6, 1, 1);
    Place(b, 7, 8, 1, 1);
    ASSERT_EQ(Children(map), (V{a, p, b, q}));
    // Only the order among siblings changes: the adornments go behind P and Q, keep their own
    // order and their positions, and a second sort leaves all as it is.
    NodeActions(map).SortAdornments();
    EXPECT_EQ(Children(map), (V{p, q, a, b}));
    EXPECT_EQ(NodePosition(a).GetPosition(), SPoint(5, 6));
    EXPECT_EQ(NodePosition(b).GetPosition(), SPoint(7, 8));
    NodeActions(map).SortAdornments();
    EXPECT_EQ(Children(map), (V{p, q, a, b}));
}

// A document without adornments finds none without asking its notes; the first made is found,
// and sorted behind the rest, at once.
TEST_F(NoteActions, TheFirstAdornmentOfADocumentIsSortedLikeAnyOther) {
    Node* p = Node::Create("P", map);
    ASSERT_FALSE(document->MayHoldAdornments());
    NodeActions(map).SortAdornments();
    EXPECT_TRUE(AdornmentList(map).Adornments().empty());
    Node* a = Adornment::Create(map, nullptr, 0, 0, true);
    Node* q = Node::Create("Q", map, p);
    ASSERT_EQ(Children(map), (V{a, p, q}));
    NodeActions(map).SortAdornments();
    EXPECT_EQ(Children(map), (V{p, q, a}));
    EXPECT_EQ(AdornmentList(map).Adornments(), NodeVector(a));
}

TEST_F(NoteActions, ChangesFromAnotherThreadReachOnlyNotesStillThere) {
    Node* kept = Node::Create("Kept", map);
    Node* gone = Node::Create("Gone", map);
    document->TakeChanges();
    std::thread worker([&] {
        NodeActions(kept).AddChangeAsync(0x2000);
        NodeActions(gone).AddChangeAsync(0x2000);
    });
    worker.join();
    // The worker has finished, yet nothing is pending: its changes wait until the main loop runs.
    EXPECT_EQ(document->PendingChanges(kept), 0u);
    // Gone is deleted while its change still waits, so the change must be dropped without touching
    // the note.
    delete gone;
    bool drained = false;
    // Queued after the two changes, so the test waits for it before it looks at the result.
    platform::RunOnMain([&] { drained = true; });
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return drained; }, std::chrono::seconds(5)));
    EXPECT_EQ(document->PendingChanges(kept) & 0x2000, 0x2000u);
}

}  // namespace
}  // namespace weft
