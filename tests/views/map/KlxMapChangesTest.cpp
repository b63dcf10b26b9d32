/*
 * Checks how changes to notes become a layout, a redraw or nothing for the map showing them. The
 * fixture builds a map over recording helpers that share one log, and places records for some
 * notes of a small tree. Some tests put a note and a mask of change bits straight to
 * KlxMapChanges; others open an StChanges batch and read the log once its block has ended and the
 * changes are delivered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeSelection.h"
#include "tests/support/TestSupport.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/framework/ChangeableView.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMapChanges.h"

namespace weft {
namespace {

// A map showing the container P of the root. P holds A (shown) with its child G (not shown),
// B (laid out but scrolled away) and C (drawn inside A's item); U lies beside P.
class MapChanges : public test::ItemsTest {
protected:
    MapChanges() {
        MapParts parts;
        parts.changes = changes;
        auto recordingValet = std::make_unique<test::RecordingValet>(&log);
        // The plain pointer is taken before the helper moves into the parts, as the unique_ptr is
        // empty afterwards; the item manager below is handled the same way.
        valet = recordingValet.get();
        parts.valet = std::move(recordingValet);
        auto manager = std::make_unique<test::RecordingItemManager>(&log);
        items = manager.get();
        parts.itemManager = std::move(manager);
        MakeMap(std::move(parts));
        // The map receives the changes object while it is being made, so the link back to the map
        // can only be set now.
        changes->initForMap(map);
        map->setParent(P);
        // G and U get no record here, which makes them the notes off the map in the cases below.
        Place(A, true);
        Place(B, false);
        Place(C, true)->SetInside(true);
        // Drops whatever set-up logged, so that tests comparing the whole log see only their own
        // calls.
        log.clear();
    }

    LayoutInfo* Place(Node* note, bool visible) {
        // Passing true makes the record if the note has none, so it can be filled in without a
        // layout.
        LayoutInfo* record = map->InfoFor(note, true);
        record->SetFrame(SRect(0, 0, 100, 50));
        record->SetVisible(visible);
        record->SetInUse(true);
        return record;
    }
    bool Logged(std::string const& call) const {
        // Whole entries are compared, so "valet.redrawItems" is not found in
        // "valet.redrawItemsOf".
        return std::find(log.begin(), log.end(), call) != log.end();
    }

    std::shared_ptr<KlxMapChanges> changes = std::make_shared<KlxMapChanges>(services.Make());
    test::RecordingItemManager* items = nullptr;
    test::RecordingValet* valet = nullptr;
    // Initialisers run in declaration order, so each parent must stand above its children; the
    // constructor's body finds the tree complete.
    Node* P = Node::Create("P", document->Root());
    Node* A = Node::Create("A", P);
    Node* G = Node::Create("G", A);
    Node* B = Node::Create("B", P);
    Node* C = Node::Create("C", P);
    Node* U = Node::Create("U", document->Root());
};

struct Question {
    char const* what;
    Node* note;
    std::uint64_t bits;
    bool layout;
    bool update;
};

TEST_F(MapChanges, EachNoteAndChangeGetsItsLayoutAndRedrawAnswers) {
    // The same bit is judged by where its note stands: ChangedNode redraws the shown A, asks for a
    // layout through the grandchild G, and does nothing for U, B or the container P itself.
    Question const cases[] = {
        {"a shown child moved", A, Moved, true, false},
        {"a shown child reshaped", A, ChangedShape, true, true},
        {"a shown child renamed", A, ChangedNode, false, true},
        {"a shown child's text", A, ChangedContent, false, false},
        {"a shown child's link", A, ChangedLink, false, true},
        {"a shown child's children", A, ChangedChildren, true, false},
        {"a grandchild not on the map", G, ChangedNode, true, false},
        {"an unrelated note", U, ChangedNode, false, false},
        {"an unrelated note's children", U, ChangedChildren, false, false},
        {"a child scrolled away, moved", B, Moved | ChangedNode, false, false},
        {"the shown container, renamed", P, ChangedNode, false, false},
        {"the shown container's children", P, ChangedChildren, true, false},
        {"a note drawn inside, renamed", C, ChangedNode | ChangedSelection, false, false},
        {"a note drawn inside, deleted", C, DeletedNode, false, true},
    };
    for (Question const& question : cases) {
        SCOPED_TRACE(question.what);
        EXPECT_EQ(changes->isLayoutNeededFor(question.note, question.bits), question.layout);
        EXPECT_EQ(changes->isUpdateNeededFor(question.note, question.bits), question.update);
    }
    // The root lies above the container and asks for a layout, though the same bit on P did not.
    // Without a note a redraw is granted even for no bits, while a layout is refused.
    EXPECT_TRUE(changes->isLayoutNeededFor(document->Root(), ChangedNode));
    EXPECT_TRUE(changes->isUpdateNeededFor(nullptr, 0));
    EXPECT_FALSE(changes->isLayoutNeededFor(nullptr, ChangedNode));
}

TEST_F(MapChanges, ANoteOfAnotherDocumentIsNotInsideTheShownContainer) {
    Hypertext other;
    Node* stranger = Node::Create("stranger", other.Root());
    EXPECT_FALSE(changes->hasAncestorOf(stranger));
    EXPECT_FALSE(changes->isLayoutNeededFor(stranger, ChangedNode));
    EXPECT_TRUE(changes->hasAncestorOf(G));
    // The container counts as inside itself, and a null note is answered with no.
    EXPECT_TRUE(changes->hasAncestorOf(P));
    EXPECT_FALSE(changes->hasAncestorOf(nullptr));
}

TEST_F(MapChanges, TheAttributeBrowserIgnoresMovesAndATimelineListensOnlyToTimesDeletionsAndChildren) {
    map->beAttributeBrowser();
    // One false answer for the combined mask covers its three bits at once.
    EXPECT_FALSE(changes->isLayoutNeededFor(A, Moved | ChangedShape | ChangedChildren));
    EXPECT_TRUE(changes->isLayoutNeededFor(A, ChangedNode));
    // U lies outside P, so being outside the container does not rule a note out here; the timeline
    // below treats U the same way.
    EXPECT_TRUE(changes->isLayoutNeededFor(U, DeletedNode));

    map->beTimeline();
    EXPECT_FALSE(changes->isLayoutNeededFor(A, Moved | ChangedShape | ChangedNode | ChangedPrefs));
    for (std::uint64_t bits : {ChangedTime, DeletedNode, ChangedChildren})
        EXPECT_TRUE(changes->isLayoutNeededFor(U, bits)) << bits;
}

TEST_F(MapChanges, ChangedSettingsRefreshTheBackdropAtOnceForARedrawButAfterTheDeliveryForALayout) {
    // The question has a side effect: asked about ChangedPrefs, it refreshes the backdrop during
    // the call.
    EXPECT_TRUE(changes->isUpdateNeededFor(U, ChangedPrefs));
    EXPECT_EQ(log, (test::CallLog{"controller.updateBackdrop"}));
    log.clear();

    // The layout question only posts its refresh, so the log stays empty until Drain runs the
    // posted work.
    EXPECT_TRUE(changes->isLayoutNeededFor(U, ChangedPrefs));
    EXPECT_TRUE(log.empty());
    services.Drain();
    EXPECT_TRUE(Logged("controller.updateBackdrop"));
    EXPECT_TRUE(Logged("controller.viewStateHasChanged"));

    // A view gone meanwhile is left alone.
    EXPECT_TRUE(changes->isLayoutNeededFor(U, ChangedPrefs));
    // The map is closed and released while that work is still queued. The log is cleared last, so
    // that calls made by closing are not taken for the posted work.
    map->willClose();
    map->GetLayout().Clear();
    map.reset();
    log.clear();
    services.Drain();
    EXPECT_TRUE(log.empty());
}

TEST_F(MapChanges, TheTextPaneIsRedrawnForTheSelectedNoteAndForSelectionAndLinkChanges) {
    NodeSelection(A).Select(false);
    EXPECT_TRUE(changes->isTextUpdateNeededFor(nullptr, 0));
    EXPECT_TRUE(changes->isTextUpdateNeededFor(U, ChangedPrefs));
    // B has a record but is not visible, so its selection leaves the pane alone; C is visible and
    // counts.
    EXPECT_FALSE(changes->isTextUpdateNeededFor(B, ChangedSelection));
    EXPECT_TRUE(changes->isTextUpdateNeededFor(C, ChangedSelection));
    EXPECT_TRUE(changes->isTextUpdateNeededFor(C, ChangedLink));
    EXPECT_FALSE(changes->isTextUpdateNeededFor(C, ChangedContent));
    EXPECT_TRUE(changes->isTextUpdateNeededFor(A, ChangedContent));
    EXPECT_FALSE(changes->isTextUpdateNeededFor(A, ChangedNode));
}

TEST_F(MapChanges, DeletingTheShownContainerOrAnAncestorShowsItsFatherFirst) {
    int const before = owner->changeCount;
    // Deleting a child keeps the container; the document is marked edited once.
    changes->willDelete(A);
    EXPECT_EQ(map->parent(), P);
    EXPECT_EQ(log, (test::CallLog{"items.recycle", "controller.willDelete"}));
    EXPECT_EQ(owner->changeCount, before + 1);

    // inner lies under G, which lies under A, so deleting A takes the shown container with it and
    // the map moves up to A's parent P.
    Node* inner = Node::Create("inner", G);
    map->setParent(inner);
    changes->willDelete(A);
    EXPECT_EQ(map->parent(), P);

    // Through the bridge the document holds.
    map->changeable()->WillDelete(P);
    EXPECT_EQ(map->parent(), document->Root());
}

TEST_F(MapChanges, ADeliveryLaysTheMapOutForAGrandchildButNotForAnUnrelatedNote) {
    {
        StChanges batch(document.get());
        NodeFacade(U).Changed(ChangedNode);
    }
    EXPECT_FALSE(Logged("layout.updateGeometry"));
    {
        // Two changes in one batch make one layout, and G's alone is the reason for it, as U's
        // asked for none above.
        StChanges batch(document.get());
        NodeFacade(U).Changed(ChangedNode);
        NodeFacade(G).Changed(ChangedNode);
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "layout.updateGeometry"), 1);
    EXPECT_TRUE(Logged("valet.redrawItems"));
}

// A selection alone changes no item but its notes': a click on a crowded map redraws two items,
// not every one in view. Anything else delivered with it, or a note drawn inside another's
// item, redraws them all; the next delivery is judged afresh.
TEST_F(MapChanges, ADeliveryOfSelectionsAloneRedrawsOnlyTheirShownItems) {
    Node* D = Node::Create("D", P);
    Place(D, true);
    struct Entry {
        Node* note;
        std::uint64_t bits;
    };
    struct Case {
        char const* what;
        std::vector<Entry> entries;
        std::vector<Node const*> only;  // empty: every item
    } const cases[] = {
        {"one note selected", {{A, ChangedSelection}}, {A}},
        {"the selection moved", {{A, ChangedSelection}, {D, ChangedSelection}}, {A, D}},
        {"a note scrolled away selected too", {{A, ChangedSelection}, {B, ChangedSelection}}, {A}},
        {"a note drawn inside another's item", {{A, ChangedSelection}, {C, ChangedSelection}}, {}},
        {"a shown note renamed as well", {{A, ChangedSelection}, {D, ChangedNode}}, {}},
        {"a note off the map changed as well", {{A, ChangedSelection}, {U, ChangedNode}}, {}},
        {"selected and renamed", {{A, ChangedSelection | ChangedNode}}, {}},
        {"one note selected after all were redrawn", {{D, ChangedSelection}}, {D}},
    };
    // The cases share one map and run in order: the last shows that the redraw of all items in the
    // case before it does not carry over.
    for (Case const& c : cases) {
        log.clear();
        {
            StChanges batch(document.get());
            for (Entry const& entry : c.entries) NodeFacade(entry.note).Changed(entry.bits);
        }
        if (c.only.empty()) {
            EXPECT_TRUE(Logged("valet.redrawItems")) << c.what;
            EXPECT_FALSE(Logged("valet.redrawItemsOf")) << c.what;
        } else {
            EXPECT_FALSE(Logged("valet.redrawItems")) << c.what;
            // Compared as sets, since neither the order nor a repetition of the notes matters.
            EXPECT_EQ(std::set<Node const*>(valet->redrawnOf.begin(), valet->redrawnOf.end()),
                      std::set<Node const*>(c.only.begin(), c.only.end()))
                << c.what;
        }
    }
}

// Items the map keeps aside while another view shows are kept for notes the view may not show
// now: any change delivered may be one of theirs.
TEST_F(MapChanges, EveryDeliveryTellsTheItemsThatNotesMayHaveChanged) {
    // U lies outside the shown container and A is shown in it; both must be heard of.
    for (Node* note : {U, A}) {
        int const heard = items->changesHeard;
        {
            StChanges batch(document.get());
            NodeFacade(note).Changed(ChangedNode);
        }
        EXPECT_GT(items->changesHeard, heard) << NodeFacade(note).Name();
    }
}

TEST_F(MapChanges, OnlyTheMainThreadMarksTheDocumentEdited) {
    int const before = owner->changeCount;
    test::LogCapture captured;
    // Joining first makes sure the other thread's call has ended before the count is read. The
    // call must leave the count alone and log a message instead.
    std::thread([this] { changes->documentHasChanged(); }).join();
    EXPECT_EQ(owner->changeCount, before);
    EXPECT_TRUE(captured.Contains("documentHasChanged should be called on the main thread"));

    changes->documentHasChanged();
    EXPECT_EQ(owner->changeCount, before + 1);
}

}  // namespace
}  // namespace weft
