#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controllers/KlxMapCommands.h"
#include "controllers/KlxMapGeometry.h"
#include "controllers/KlxMapHighlighter.h"
#include "controllers/KlxMapItemManager.h"
#include "views/framework/LayoutMap.h"
#include "controllers/KlxMapNodeLocator.h"
#include "controllers/KlxMapValet.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeSelection.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/ViewState.h"
#include "views/map/items/MapItemView.h"

namespace weft {
namespace {

// A map view with the real helpers; the item manager builds items with fake fields.
class MapHelpers : public test::ItemsTest {
protected:
    MapHelpers() {
        MapParts parts;
        auto manager = std::make_unique<KlxMapItemManager>([this] {
            ++made;
            return MakeController(&log);
        });
        auto valet = std::make_unique<KlxMapValet>();
        auto highlighter = std::make_unique<KlxMapHighlighter>();
        auto shape = std::make_unique<KlxMapGeometry>();
        items = manager.get();
        this->valet = valet.get();
        this->highlighter = highlighter.get();
        geometry = shape.get();
        parts.itemManager = std::move(manager);
        parts.valet = std::move(valet);
        parts.highlighter = std::move(highlighter);
        parts.geometry = std::move(shape);
        MakeMap(std::move(parts));
        for (KlxMapHelper* helper :
             std::initializer_list<KlxMapHelper*>{items, this->valet, this->highlighter, geometry})
            helper->initForMap(map);
        map->setMapScale(32);
    }

    LayoutInfo* Place(Node* note, SRect const& frame) {
        LayoutInfo* record = map->InfoFor(note, true);
        record->SetFrame(frame);
        record->SetVisible(true);
        record->SetInUse(true);
        return record;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (ItemView* view : map->subviews())
            names.push_back(view->Info() != nullptr ? view->Info()->Name() : "overlay");
        return names;
    }

    KlxMapItemManager* items = nullptr;
    KlxMapValet* valet = nullptr;
    KlxMapHighlighter* highlighter = nullptr;
    KlxMapGeometry* geometry = nullptr;
    int made = 0;
};

// Geometry.

TEST_F(MapHelpers, ViewAndMapPointsConvertBothWays) {
    map->setMapScale(2);
    geometry->setOffset(SPoint(10, 20));
    EXPECT_EQ(geometry->mapPointFor(SPoint(30, 60)), SPoint(10, 20));
    EXPECT_EQ(geometry->screenPointFor(SPoint(10, 20)), SPoint(30, 60));

    map->setMapScale(32);
    geometry->setOffset(SPoint(16, 0));
    EXPECT_EQ(map->menuTitleFor(geometry->mapPointFor(SPoint(400, 112)), SPoint(400, 112)),
              "{ 12.00, 3.50 }");
}

TEST_F(MapHelpers, TheLocatorFindsTheFirstNoteInDocumentOrder) {
    Node* outer = Node::Create("Outer", document->Root());
    Node* inner = Node::Create("Inner", outer);
    Node* other = Node::Create("Other", document->Root());
    Place(outer, SRect(0, 0, 400, 300));
    Place(inner, SRect(50, 50, 300, 250));
    Place(other, SRect(500, 0, 700, 200));
    SPoint const both(150, 150);
    EXPECT_EQ(geometry->nodeAtScreen(both, {}), outer);
    EXPECT_EQ(geometry->nodeAtScreen(both, NodeVector(outer)), nullptr);
    EXPECT_EQ(geometry->nodeAtScreen(SPoint(600, 100), {}), other);
    EXPECT_EQ(geometry->nodeAtScreen(SPoint(900, 100), {}), nullptr);

    // Outside the visible part nothing is found.
    Place(other, SRect(900, 0, 1100, 200));
    EXPECT_EQ(geometry->nodeAtScreen(SPoint(1000, 100), {}), nullptr);
}

TEST_F(MapHelpers, ExcludingANoteKeepsItsChildrenAtAMapPosition) {
    Node* outer = Node::Create("Outer", document->Root());
    Node* child = Node::Create("Child", outer);
    for (Node* note : {outer, child}) {
        note->SetDouble("Xpos", 0);
        note->SetDouble("Ypos", 0);
        note->SetDouble("Width", 4);
        note->SetDouble("Height", 4);
    }
    KlxMapLocator locator(map.get(), outer);
    EXPECT_EQ(locator.nodeAtMapPosition(SPoint(1, 1), NodeVector(outer)), child);
}

TEST_F(MapHelpers, ALinkableSearchSkipsAdornmentsAndSeparators) {
    Node* adornment = Adornment::Create(document->Root(), nullptr, 0, 0, false);
    Node* note = Node::Create("Note", document->Root());
    Place(adornment, SRect(0, 0, 400, 300));
    Place(note, SRect(300, 200, 500, 400));
    EXPECT_EQ(geometry->nodeAtScreen(SPoint(100, 100), {}), adornment);
    EXPECT_EQ(geometry->linkableNodeAtScreen(SPoint(100, 100), nullptr), nullptr);
    EXPECT_EQ(geometry->linkableNodeAtScreen(SPoint(350, 250), nullptr), note);
}

// Items.

TEST_F(MapHelpers, ViewsAreMadeNearTheVisibleRectangleAndRecycledFarFromIt) {
    // The visible rectangle is (0, 0, 800, 600).
    Node* a = Node::Create("A", document->Root());
    LayoutInfo* record = Place(a, SRect(1100, 0, 1200, 100));
    items->manageViewFor(record, map->portRect());
    EXPECT_FALSE(record->Installed());
    Place(a, SRect(900, 0, 1000, 100));
    items->manageViewFor(record, map->portRect());
    ASSERT_TRUE(record->Installed());
    Place(a, SRect(1100, 0, 1200, 100));
    items->manageViewFor(record, map->portRect());
    EXPECT_TRUE(record->Installed());

    Place(a, SRect(1300, 0, 1400, 100));
    NodeSelection(a).Select(false);
    items->manageViewFor(record, map->portRect());
    EXPECT_TRUE(record->Installed());
    NodeSelection(a).Deselect();
    items->manageViewFor(record, map->portRect());
    EXPECT_FALSE(record->Installed());
    EXPECT_EQ(record->GetController(), nullptr);
    EXPECT_EQ(items->recyclingPool().count(), 1u);
}

TEST_F(MapHelpers, RecyclingThenInstallingReusesTheController) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    LayoutInfo* first = Place(a, SRect(0, 0, 200, 150));
    LayoutInfo* second = Place(b, SRect(300, 0, 500, 150));
    items->install(first);
    auto controller = first->GetController();
    items->recycle(first);
    auto* view = static_cast<MapItemView*>(controller->View());
    EXPECT_EQ(view->name()->Text(), MapItemView::kRecycledString);
    EXPECT_TRUE(map->subviews().empty());
    items->install(second);
    EXPECT_EQ(second->GetController(), controller);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(view->name()->Text(), "B");
    EXPECT_EQ(view->Frame(), SRect(300, 0, 500, 150));
}

// An animation begun for the note a view showed, still running when the view is recycled,
// must not reach the note it shows next: a view taken for another note while fading out stayed
// invisible there.
TEST_F(MapHelpers, AnAnimationOfARecycledViewDoesNotReachItsNextNote) {
    test::HeldClock clock;
    AnimationContext::SetClock(&clock);
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    LayoutInfo* first = Place(a, SRect(0, 0, 200, 150));
    LayoutInfo* second = Place(b, SRect(300, 0, 500, 150));
    items->install(first);
    auto* view = static_cast<MapItemView*>(first->GetController()->View());
    {
        StAnimationDuration const fading(0.25);
        view->Animator().SetAlpha(0);
    }
    items->recycle(first);
    items->install(second);
    for (auto const& step : clock.steps) step(1);
    for (auto const& done : clock.dones) done();
    AnimationContext::SetClock(nullptr);
    EXPECT_EQ(second->GetController()->View(), view);
    EXPECT_EQ(view->Alpha(), 1);
}

// Items given back stack as they stood, whatever order the pass gives them back in: stacked
// otherwise, the notes they show would be drawn over one another otherwise.
TEST_F(MapHelpers, ItemsGivenBackStackAsTheyStoodWhateverOrderTheyComeBackIn) {
    std::vector<Node*> notes;
    for (char const* name : {"A", "B", "C", "D", "E"}) notes.push_back(Node::Create(name, document->Root()));
    auto const place = [&](int i) { return Place(notes[i], SRect(i * 10, 0, i * 10 + 100, 100)); };
    // With no sibling's item beside it, each goes on top.
    for (int i : {0, 4, 2}) items->install(place(i));
    std::vector<ItemView*> const stood = map->subviews();
    items->keepItemsAside();
    map->GetLayout().Reset();
    for (int i : {2, 4, 0}) items->install(place(i));
    EXPECT_EQ(map->subviews(), stood);
}

// A map left for another view and shown again as it was gets its items back as they were,
// neither read nor drawn again; once anything they show may have changed meanwhile, every item
// shows its note afresh.
TEST_F(MapHelpers, AMapShownAgainAsItWasGetsItsItemsBackAsTheyWere) {
    struct Case {
        char const* what;
        std::function<void(Node* a, Node* b)> meanwhile;
        bool asTheyWere;
    };
    Case const cases[] = {
        {"nothing", [](Node*, Node*) {}, true},
        {"a change heard", [this](Node*, Node*) { map->notesMayHaveChanged(); }, false},
        {"the note selected", [](Node* a, Node*) { NodeSelection(a).Select(false); }, false},
        {"another scale", [this](Node*, Node*) { map->setMapScale(48); }, false},
        {"the note selected once another's item came back",
         [this](Node* a, Node* b) {
             items->manageViewFor(Place(b, SRect(300, 0, 500, 150)), map->portRect());
             NodeSelection(a).Select(false);
         },
         false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Node* a = Node::Create("A", document->Root());
        Node* b = Node::Create("B", document->Root());
        Place(a, SRect(0, 0, 200, 150));
        Place(b, SRect(300, 0, 500, 150));
        map->manageViews(map->portRect());
        auto const controller = map->GetLayout().Find(a)->GetController();
        ASSERT_NE(controller, nullptr);
        auto* view = static_cast<MapItemView*>(controller->View());
        auto* surface = static_cast<test::RecordingItemSurface*>(view->surface());
        int const made = this->made;

        items->keepItemsAside();
        EXPECT_TRUE(map->subviews().empty());
        EXPECT_EQ(items->itemsAside(), 2u);
        EXPECT_EQ(view->name()->Text(), "A") << "set aside, an item still shows its note";
        map->GetLayout().Reset();
        int const displays = surface->displays;
        // Unheard, so that only an item read again shows it.
        NodeFacade(a).SetString("Name", "A, renamed");
        c.meanwhile(a, b);

        LayoutInfo* record = Place(a, SRect(0, 0, 200, 150));
        Place(b, SRect(300, 0, 500, 150));
        map->scrolled(map->portRect());
        ASSERT_TRUE(record->Installed());
        EXPECT_EQ(this->made, made) << "no item is made while some are kept";
        EXPECT_EQ(items->itemsAside(), 0u);
        auto* shown = static_cast<MapItemView*>(record->GetController()->View());
        EXPECT_EQ(map->subviews().size(), 2u);
        if (c.asTheyWere) {
            EXPECT_EQ(record->GetController(), controller);
            EXPECT_EQ(surface->displays, displays);
            EXPECT_EQ(shown->name()->Text(), "A");
        } else {
            EXPECT_EQ(shown->name()->Text(), "A, renamed");
        }
        EXPECT_EQ(shown->Info(), record);

        NodeSelection(a).Deselect();
        map->setMapScale(32);
        map->GetLayout().Apply([this](LayoutInfo* one) { items->recycle(one); });
        map->GetLayout().Reset();
    }
}

TEST_F(MapHelpers, AMapLargerThanTheViewHasItemsOnlyNearTheViewAndScrollingBringsTheOthers) {
    // A grid of 20 by 20 notes, 100 points wide with 50 between them; the view shows
    // (0, 0, 800, 600) of it: six columns and four rows, and one more of each in the margin.
    LayoutInfo* grid[20][20];
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 20; ++column) {
            double const left = 10 + 150 * column, top = 10 + 150 * row;
            grid[row][column] =
                Place(Node::Create("N", document->Root()), SRect(left, top, left + 100, top + 100));
        }
    auto installed = [&grid](int rows, int columns, int fromRow = 0, int fromColumn = 0) {
        int count = 0;
        for (int row = 0; row < 20; ++row)
            for (int column = 0; column < 20; ++column) {
                bool const inside = row >= fromRow && row < fromRow + rows && column >= fromColumn &&
                                    column < fromColumn + columns;
                if (grid[row][column]->Installed() != inside) return -1;
                count += inside;
            }
        return count;
    };

    map->manageViews(map->portRect());
    EXPECT_EQ(installed(6, 7), 42);
    EXPECT_EQ(made, 42);

    // Far down and right: the notes near the view have items, and those left behind give theirs
    // back to the pool.
    map->scrolled(SRect(1500, 1500, 2300, 2100));
    EXPECT_EQ(installed(8, 9, 8, 8), 72);
    EXPECT_EQ(items->recyclingPool().count(), 42u);
}

// A step the items near the view cover leaves the pass until its frame is drawn; a step beyond
// them, or one after a note moved, has its pass at once, so that no note in view lacks its item.
TEST_F(MapHelpers, AStepWithinTheItemsNearTheViewPassesOnceItsFrameIsDrawn) {
    surface.framesWait = true;
    // A column of notes 100 points tall, 140 apart; the view is 600 points tall.
    std::vector<LayoutInfo*> column;
    for (int row = 0; row < 20; ++row)
        column.push_back(Place(Node::Create("N", document->Root()), SRect(10, 10 + 140 * row, 110, 110 + 140 * row)));
    map->scrolled(SRect(0, 0, 800, 600));
    ASSERT_TRUE(surface.afterFrames.empty());
    // Items reach to 800: the note at 710 has one, the one at 850 not.
    EXPECT_TRUE(column[5]->Installed());
    EXPECT_FALSE(column[6]->Installed());

    map->scrolled(SRect(0, 80, 800, 680));
    EXPECT_EQ(surface.afterFrames.size(), 1u);
    EXPECT_FALSE(column[6]->Installed());
    map->scrolled(SRect(0, 90, 800, 690));
    EXPECT_EQ(surface.afterFrames.size(), 1u) << "one pass for the steps before the frame";
    surface.drawFrame();
    EXPECT_TRUE(column[6]->Installed());

    // Beyond what the items near the view cover.
    map->scrolled(SRect(0, 400, 800, 1000));
    EXPECT_TRUE(surface.afterFrames.empty());
    EXPECT_TRUE(column[7]->Installed());

    // A note moved into the view since the last pass.
    column[12]->SetFrame(SRect(10, 1100, 110, 1200));
    map->scrolled(SRect(0, 420, 800, 1020));
    EXPECT_TRUE(surface.afterFrames.empty());
    EXPECT_TRUE(column[12]->Installed());
}

// While the view rests after a pass, what the next step would ask the layout for is made in
// slices, and the stack made again: after a step, a step as long the same way.
TEST_F(MapHelpers, AtRestAfterAStepTheRecordsAndTheStackTheNextStepAsksForAreMadeInSlices) {
    surface.framesWait = true;
    for (int row = 0; row < 20; ++row)
        Place(Node::Create("N", document->Root()), SRect(10, 10 + 140 * row, 110, 110 + 140 * row));
    Node* const far = Node::Create("far", document->Root());
    // A layout whose notes near a rect get their records in two slices.
    std::vector<SRect> asked;
    int slices = 0;
    map->GetLayout().SetMaker(nullptr, nullptr, [&](SRect const& rect, LayoutMap::Until until) {
        asked.push_back(rect);
        return !until || ++slices % 2 == 0;
    });
    map->scrolled(SRect(0, 0, 800, 600));
    surface.rest();
    map->scrolled(SRect(0, 80, 800, 680));
    surface.drawFrame();
    asked.clear();
    // A record made since: the stack is no longer current.
    Place(far, SRect(10, 5000, 110, 5100));
    EXPECT_FALSE(items->coversView(SRect(0, 80, 800, 680)));

    surface.rest();
    // The next step's zone brought near the view, 80 points more down, and the notes that may
    // cover it.
    EXPECT_EQ(std::vector<SRect>(2, SRect(-456, 623, 1256, 1216)), asked);
    EXPECT_TRUE(items->coversView(SRect(0, 80, 800, 680)));

    // A note made since the step: the work waits for the layout the change brings.
    map->scrolled(SRect(0, 160, 800, 760));
    surface.drawFrame();
    asked.clear();
    Node::Create("new", document->Root());
    surface.rest();
    EXPECT_TRUE(asked.empty());
}

// The attribute browser covers the map: a scroll beneath it makes no item, and the map shown
// again gives the notes in view theirs.
TEST_F(MapHelpers, BeneathTheAttributeBrowserAScrollMakesNoItems) {
    LayoutInfo* record = Place(Node::Create("N", document->Root()), SRect(10, 10, 110, 110));
    map->beAttributeBrowser();
    map->scrolled(map->portRect());
    EXPECT_FALSE(record->Installed());
    EXPECT_EQ(made, 0);
    map->beMap();
    map->scrolled(map->portRect());
    EXPECT_TRUE(record->Installed());
}

// The pass asks only the notes near the view and those holding items: it must leave every note
// as a pass over all of them would, through steps, jumps, a note moved, a note added and a
// change of order.
TEST_F(MapHelpers, ScrollingAManyNoteMapGivesTheItemsAPassOverEveryNoteWould) {
    constexpr int kSide = 60;
    std::vector<LayoutInfo*> records;
    std::vector<bool> expected;
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
            double const left = 150 * column, top = 150 * row;
            records.push_back(Place(Node::Create("N", document->Root()), SRect(left, top, left + 100, top + 100)));
        }
    expected.assign(records.size(), false);
    auto const grown = [](SRect rect, double by) {
        rect.Inflate(by, by);
        return rect;
    };
    // Items within 200 points of the view, given back beyond 400.
    auto const check = [&](SRect const& port, char const* what) {
        SCOPED_TRACE(what);
        map->scrolled(port);
        int wrong = 0;
        for (std::size_t place = 0; place < records.size(); ++place) {
            SRect const frame = records[place]->Frame();
            if (frame.Overlaps(grown(port, 200)))
                expected[place] = true;
            else if (!frame.Overlaps(grown(port, 400)))
                expected[place] = false;
            wrong += records[place]->Installed() != expected[place];
        }
        EXPECT_EQ(wrong, 0);
    };
    SRect port(0, 0, 800, 600);
    check(port, "the first view");
    for (int step = 0; step < 12; ++step) {
        port.Offset(30, 100);
        check(port, "a wheel step");
    }
    check(SRect(6000, 7000, 6800, 7600), "a jump far away");
    check(SRect(6000, 6900, 6800, 7500), "a step back");

    // A note from the far corner moved into the view, and one in the view moved far away.
    records.front()->SetFrame(SRect(6300, 7100, 6400, 7200));
    records.back()->SetFrame(SRect(6100, 7000, 6200, 7100));
    LayoutInfo* inView = nullptr;
    for (LayoutInfo* record : records)
        if (record->Installed() && record->Frame().Overlaps(SRect(6000, 6900, 6800, 7500))) inView = record;
    ASSERT_NE(inView, nullptr);
    inView->SetFrame(SRect(100, 100, 200, 200));
    check(SRect(6000, 6900, 6800, 7500), "after notes moved");
    EXPECT_TRUE(records.front()->Installed());
    EXPECT_FALSE(inView->Installed());

    // A note made in the view, and one made first of all, stacking lowest, moved to the end.
    records.push_back(Place(Node::Create("New", document->Root()), SRect(6500, 7200, 6600, 7300)));
    expected.push_back(false);
    check(SRect(6000, 6900, 6800, 7500), "after a note was made");
    EXPECT_TRUE(records.back()->Installed());
    document->Root()->AddSon(records.front()->GetNode());
    check(SRect(6100, 7000, 6900, 7600), "after the order changed");
    check(SRect(0, 0, 800, 600), "back at the start");
}

// A wheel step's pass looks only at the notes the step brought near the view. Over a crowd of
// notes, many wholly under others, scrolled by steps each way and by jumps, a pass over the
// whole zone at the same view afterwards finds no item to make nor to give back.
TEST_F(MapHelpers, AStepsPassLeavesTheItemsAPassOverTheWholeZoneGives) {
    std::vector<LayoutInfo*> records;
    unsigned seed = 11;
    auto const next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(below));
    };
    for (int i = 0; i < 1500; ++i) {
        double const left = next(3000) + 0.5, top = next(3000) + 0.25;
        records.push_back(Place(Node::Create("N", document->Root()),
                                SRect(left, top, left + 160 + next(100), top + 120 + next(60))));
    }
    auto const installed = [&records] {
        std::vector<bool> now;
        for (LayoutInfo const* record : records) now.push_back(record->Installed());
        return now;
    };
    struct Step {
        char const* what;
        double across, down;
        int count;
    } const steps[] = {
        {"down", 0, 83.7, 8},   {"up", 0, -83.7, 5},        {"right", 61.3, 0, 6}, {"left", -61.3, 0, 3},
        {"not moved", 0, 0, 1}, {"far down", 0, 1500, 1}, {"askew", 40, 40, 2},  {"down again", 0, 97.1, 3},
    };
    SRect port(500.5, 500.25, 1300.5, 1100.25);
    map->manageViews(port);
    bool hid = false;
    for (Step const& step : steps)
        for (int i = 0; i < step.count; ++i) {
            port.Offset(step.across, step.down);
            map->manageViews(port);
            hid = hid || items->hidesNotes();
            std::vector<bool> const stepped = installed();
            items->looksMayHaveChanged();
            map->manageViews(port);
            std::vector<bool> const whole = installed();
            int apart = 0;
            for (std::size_t place = 0; place < records.size(); ++place) apart += stepped[place] != whole[place];
            EXPECT_EQ(apart, 0) << step.what << ", step " << i + 1;
        }
    EXPECT_TRUE(hid);
}

// A note wholly under an opaque note stacked above it gets no item until something lets it
// show; anything that may let it show keeps its item.
TEST_F(MapHelpers, ANoteWhollyHiddenUnderAnOpaqueNoteAboveItHasNoItem) {
    struct Case {
        char const* what;
        std::function<void(Node* under, Node* over, LayoutInfo*& overRecord)> change;
        bool hidden;
    };
    Case const cases[] = {
        {"plain notes", [](Node*, Node*, LayoutInfo*&) {}, true},
        {"a transparent note above",
         [](Node*, Node* over, LayoutInfo*&) { NodeFacade(over).SetString("Color", "transparent"); }, false},
        {"a translucent note above",
         [](Node*, Node* over, LayoutInfo*&) { NodeFacade(over).SetDouble("Opacity", 50); }, false},
        {"an oval above",
         [](Node*, Node* over, LayoutInfo*&) { NodeFacade(over).SetString("Shape", "oval"); }, false},
        {"the note above selected",
         [](Node*, Node* over, LayoutInfo*&) { NodeSelection(over).Select(false); }, false},
        {"the note under selected",
         [](Node* under, Node*, LayoutInfo*&) { NodeSelection(under).Select(false); }, false},
        {"a note above that just covers the note under",
         [](Node*, Node*, LayoutInfo*& over) { over->SetFrame(SRect(0, 0, 500, 360)); }, true},
        {"a caption below the note under",
         [](Node* under, Node*, LayoutInfo*& over) {
             NodeFacade(under).SetString("Caption", "Seen");
             over->SetFrame(SRect(0, 0, 500, 360));
         },
         false},
        {"a note above that is not drawn", [](Node*, Node*, LayoutInfo*& over) { over->SetVisible(false); },
         false},
        {"a note above too narrow",
         [](Node*, Node*, LayoutInfo*& over) { over->SetFrame(SRect(0, 0, 300, 400)); }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Made second, the note under is the elder and stacks lower.
        Node* over = Node::Create("Over", document->Root());
        Node* under = Node::Create("Under", document->Root());
        // Frames hold the view's margin of 64 points around the bodies.
        LayoutInfo* underRecord = Place(under, SRect(100, 100, 360, 300));
        LayoutInfo* overRecord = Place(over, SRect(0, 0, 500, 400));
        c.change(under, over, overRecord);
        map->manageViews(map->portRect());
        EXPECT_EQ(overRecord->Installed(), overRecord->NeedsView());
        EXPECT_EQ(underRecord->Installed(), !c.hidden);
        EXPECT_EQ(items->hidesNotes(), c.hidden);
        // A layout pass leaves it as the pass over the view does.
        std::vector<LayoutInfo*> const records{underRecord, overRecord};
        map->InstallViewsIfVisible(records);
        EXPECT_EQ(underRecord->Installed(), !c.hidden);
        NodeSelection(under).Deselect();
        NodeSelection(over).Deselect();
        map->GetLayout().Apply([this](LayoutInfo* record) { items->recycle(record); });
        map->GetLayout().Reset();
    }
}

TEST_F(MapHelpers, AHiddenNoteGetsItsItemOnceItShowsOrOnceTheStackIsNotKnown) {
    Node* over = Node::Create("Over", document->Root());
    Node* under = Node::Create("Under", document->Root());
    LayoutInfo* underRecord = Place(under, SRect(100, 100, 360, 300));
    Place(over, SRect(0, 0, 500, 400));
    map->manageViews(map->portRect());
    ASSERT_FALSE(underRecord->Installed());

    // A new look is redrawn, and the redraw brings the uncovered note its item.
    NodeFacade(over).SetString("Color", "transparent");
    map->redraw();
    EXPECT_TRUE(underRecord->Installed());
    // Covered again, it keeps its item until the next pass over the view.
    NodeFacade(over).SetString("Color", "#3070b0");
    map->redraw();
    map->manageViews(map->portRect());
    EXPECT_FALSE(underRecord->Installed());

    // The valet stacks the eldest on top after a change of order: then every note has its item.
    map->itemOrderHasChanged();
    map->manageViews(map->portRect());
    EXPECT_TRUE(underRecord->Installed());
}

// Whether a note is hidden does not hang on where the view lies: a wheel step keeps the items
// it had near the view. The note above reaches past the one under by less than the cover's cells
// and by more, and the view lies a fraction of a point further at each step.
TEST_F(MapHelpers, WhetherANoteIsHiddenStaysTheSameAsTheViewScrolls) {
    Node* over = Node::Create("Over", document->Root());
    Node* under = Node::Create("Under", document->Root());
    LayoutInfo* underRecord = Place(under, SRect(100, 100, 360, 300));
    LayoutInfo* overRecord = Place(over, SRect(0, 0, 500, 400));
    int hidden = 0;
    for (double right = 360; right <= 400; right += 0.5) {
        overRecord->SetFrame(SRect(0, 0, right, 400));
        map->scrolled(SRect(0, 0, 800, 600));
        bool const first = underRecord->Installed();
        hidden += !first;
        for (double by = 0.25; by < 8; by += 0.25) {
            map->scrolled(SRect(by, by, 800 + by, 600 + by));
            EXPECT_EQ(underRecord->Installed(), first) << "reaching to " << right << ", scrolled by " << by;
        }
    }
    EXPECT_GT(hidden, 0);
}

// A pass keeps what it read of the notes' looks from one scroll step to the next: a change the
// map hears of while the notes are out of view must show once they are back in it.
TEST_F(MapHelpers, AChangeMadeWhileTheNotesWereOutOfViewShowsWhenTheyAreBack) {
    struct Case {
        char const* what;
        std::function<void(Node* under, Node* over)> change;
        bool hidden;
    };
    Case const cases[] = {
        {"the note above made transparent",
         [this](Node*, Node* over) {
             NodeFacade(over).SetString("Color", "transparent");
             map->redraw();
         },
         false},
        {"the note above selected",
         [this](Node*, Node* over) {
             NodeSelection(over).Select(false);
             map->didChangeSelection();
         },
         false},
        {"a caption given to the note under",
         [this](Node* under, Node*) {
             NodeFacade(under).SetString("Caption", "Seen");
             map->redraw();
         },
         false},
        {"the note above made opaque again",
         [this](Node*, Node* over) {
             NodeFacade(over).SetString("Color", "#3070b0");
             map->redraw();
         },
         true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Node* over = Node::Create("Over", document->Root());
        Node* under = Node::Create("Under", document->Root());
        LayoutInfo* underRecord = Place(under, SRect(100, 100, 360, 300));
        // Just covering the note under: a caption below it would show.
        Place(over, SRect(0, 0, 500, 360));
        if (!c.hidden) {
            map->scrolled(map->portRect());
            ASSERT_FALSE(underRecord->Installed());
        } else {
            NodeFacade(over).SetString("Color", "transparent");
            map->redraw();
            map->scrolled(map->portRect());
            ASSERT_TRUE(underRecord->Installed());
        }
        SRect const back = map->portRect();
        map->scrolled(SRect(8000, 8000, 8800, 8600));
        ASSERT_FALSE(underRecord->Installed());
        c.change(under, over);
        map->scrolled(back);
        EXPECT_EQ(underRecord->Installed(), !c.hidden);
        NodeSelection(over).Deselect();
        map->GetLayout().Apply([this](LayoutInfo* record) { items->recycle(record); });
        map->GetLayout().Reset();
    }
}

TEST_F(MapHelpers, TheDraggedNoteKeepsItsView) {
    Node* a = Node::Create("A", document->Root());
    LayoutInfo* record = Place(a, SRect(0, 0, 200, 150));
    items->install(record);
    controller.draggingNote = a;
    items->recycle(record);
    EXPECT_TRUE(record->Installed());
    valet->restoreItemOrder();
    controller.draggingNote = nullptr;
}

TEST_F(MapHelpers, AdornmentViewsLieBelowTheirSiblingsViews) {
    Node* note = Node::Create("Note", document->Root());
    Node* adornment = Adornment::Create(document->Root(), nullptr, 0, 0, false);
    NodeFacade(adornment).SetString("Name", "Area");
    items->install(Place(note, SRect(0, 0, 200, 150)));
    items->install(Place(adornment, SRect(0, 0, 400, 300)));
    EXPECT_EQ(Order(), (std::vector<std::string>{"Area", "Note"}));
}

TEST_F(MapHelpers, TheValetStacksSiblingsEldestOnTopWithOverlaysInFront) {
    test::FakeItemView overlay;
    Node* notes[3];
    // Each note made goes first: the outline reads A, B, C.
    char const* names[] = {"C", "B", "A"};
    for (int i = 0; i < 3; ++i) notes[i] = Node::Create(names[i], document->Root());
    ASSERT_EQ(NodeFacade(document->Root()).Son(), notes[2]);
    map->addMapItem(&overlay);
    for (Node* note : notes) items->install(Place(note, SRect(0, 0, 200, 150)));
    valet->restoreItemOrderAfterChange();
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "B", "A", "overlay"}));
    EXPECT_EQ(surface.order.size(), 4u);

    // An adornment in front is put back, except while a note is dragged.
    Node* adornment = Adornment::Create(document->Root(), nullptr, 0, 0, false);
    NodeFacade(adornment).SetString("Name", "Area");
    LayoutInfo* area = Place(adornment, SRect(0, 0, 400, 300));
    items->install(area);
    map->addMapItem(area->View());
    controller.draggingNote = notes[0];
    std::vector<std::string> const before = Order();
    valet->restoreItemOrder();
    EXPECT_EQ(Order(), before);
    controller.draggingNote = nullptr;
    valet->restoreItemOrder();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Area", "C", "B", "A", "overlay"}));
}

TEST_F(MapHelpers, RedrawingRefreshesEveryItemAndBringsTheDraggedOneToTheFront) {
    Node* notes[2] = {Node::Create("B", document->Root()), Node::Create("A", document->Root())};
    for (Node* note : notes) items->install(Place(note, SRect(0, 0, 200, 150)));
    valet->restoreItemOrderAfterChange();
    ASSERT_EQ(Order(), (std::vector<std::string>{"B", "A"}));
    NodeFacade(notes[0]).SetString("Name", "Renamed");
    controller.draggingNote = notes[0];
    valet->redrawItems();
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "Renamed"}));
    auto* view = static_cast<MapItemView*>(map->InfoFor(notes[0])->View());
    EXPECT_EQ(view->name()->Text(), "Renamed");
    controller.draggingNote = nullptr;
}

// A click redraws only the items whose selection changed; at the release those that declined
// new values meanwhile take them, and no other.
TEST_F(MapHelpers, OnlyTheNamedItemsOrThoseOwingValuesTakeNewOnes) {
    Node* notes[3] = {Node::Create("A", document->Root()), Node::Create("B", document->Root()),
                      Node::Create("C", document->Root())};
    for (Node* note : notes) items->install(Place(note, SRect(0, 0, 200, 150)));
    // The items that asked to be drawn since the last look.
    auto redrawn = [this, &notes] {
        std::string names;
        for (Node* note : notes) {
            auto* surface =
                static_cast<test::RecordingItemSurface*>(static_cast<MapItemView*>(map->InfoFor(note)->View())->surface());
            if (surface->displays > 0) names += NodeFacade(note).Name();
            surface->displays = 0;
        }
        return names;
    };
    redrawn();
    Node const* const first[] = {notes[0]};
    valet->redrawItemsOf(first);
    EXPECT_EQ(redrawn(), "A");

    // B declines its values while A is dragged.
    controller.draggingNote = commands->dragged = notes[0];
    Node const* const both[] = {notes[0], notes[1]};
    valet->redrawItemsOf(both);
    EXPECT_EQ(redrawn(), "AB");
    controller.draggingNote = commands->dragged = nullptr;
    valet->redrawOwedItems();
    EXPECT_EQ(redrawn(), "B");
    // Paid once.
    valet->redrawOwedItems();
    EXPECT_EQ(redrawn(), "");
}

TEST_F(MapHelpers, HighlightingASecondNoteTakesTheHighlightFromTheFirst) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    LayoutInfo* first = Place(a, SRect(0, 0, 200, 150));
    LayoutInfo* second = Place(b, SRect(300, 0, 500, 150));
    highlighter->remove();
    highlighter->highlight(a, 16);
    EXPECT_TRUE(first->DragHighlight());
    EXPECT_EQ(first->HighlightedPart(), 16);
    highlighter->highlight(b, 17);
    EXPECT_FALSE(first->DragHighlight());
    EXPECT_EQ(first->HighlightedPart(), 0);
    EXPECT_EQ(highlighter->note(), b);
    EXPECT_EQ(second->HighlightedPart(), 17);
    highlighter->remove();
    EXPECT_EQ(highlighter->note(), nullptr);
    EXPECT_FALSE(second->DragHighlight());
}

TEST_F(MapHelpers, AHelperWhoseViewIsGoneAnswersThatTheDocumentClosed) {
    KlxMapValet orphan;
    EXPECT_TRUE(orphan.documentHasBeenClosed());
    orphan.redrawItems();
    EXPECT_FALSE(valet->documentHasBeenClosed());
}

// The command helper and the note locator.

// A layout pass that shows a note once its two containers are open.
class RevealingDriver : public MapLayoutDriver {
public:
    void resetLayout() override {}
    void updateGeometry() override {
        ++passes;
        if (pass) pass();
    }

    int passes = 0;
    std::function<void()> pass;
};

class ViewHelpers : public test::ItemsTest {
protected:
    ViewHelpers() {
        MapParts parts;
        auto layout = std::make_unique<RevealingDriver>();
        driver = layout.get();
        parts.layoutDriver = std::move(layout);
        MakeMap(std::move(parts));
        map->beOutline();
        helper.initForMap(map);
        locator.initForMap(map);
        outer = Node::Create("Outer", document->Root());
        mid = Node::Create("Mid", outer);
        target = Node::Create("Target", mid);
        for (Node* note : {outer, mid}) map->InfoFor(note, true)->SetExpanded(false);
        driver->pass = [this] {
            bool const open = map->InfoFor(outer)->Expanded() && map->InfoFor(mid)->Expanded();
            map->InfoFor(target, true)->SetVisible(open);
        };
    }
    int Count(char const* entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    RevealingDriver* driver = nullptr;
    KlxMapCommands helper;
    KlxMapNodeLocator locator;
    Node* outer = nullptr;
    Node* mid = nullptr;
    Node* target = nullptr;
};

TEST_F(ViewHelpers, ANewNoteIsLaidOutRestackedSelectedAndScrolledTo) {
    int const before = driver->passes;
    log.clear();
    helper.didCreate(outer);
    EXPECT_EQ(driver->passes, before + 1);
    EXPECT_EQ(Count("valet.restoreItemOrderAfterChange"), 1);
    EXPECT_EQ(map->selectedNotes(), NodeVector(outer));
}

// Before a view changes its selection, the edit in progress is ended through the document.
TEST_F(ViewHelpers, CancellingEditingAsksTheDocument) {
    class EndingDocument : public test::TestDocument {
    public:
        void CancelEditing() override { ++ended; }
        int ended = 0;
    };
    auto owner = std::make_shared<EndingDocument>();
    document->SetDocument(owner);
    helper.cancelEditing();
    EXPECT_EQ(owner->ended, 1);
    document->SetDocument({});
}

TEST_F(ViewHelpers, ColumnsShowOnlyInAnOutline) {
    EXPECT_FALSE(helper.hasColumns());
    helper.toggleUseColumns();
    EXPECT_TRUE(map->viewState()->showColumns());
    EXPECT_TRUE(helper.hasColumns());
    map->beMap();
    EXPECT_FALSE(helper.hasColumns());
}

TEST_F(ViewHelpers, LocatingANoteTwoCollapsedLevelsDeepOpensBothWithOneLayout) {
    int const before = driver->passes;
    log.clear();
    locator.setFindString("needle");
    locator.locate(target);
    EXPECT_TRUE(map->InfoFor(outer)->Expanded());
    EXPECT_TRUE(map->InfoFor(mid)->Expanded());
    EXPECT_EQ(driver->passes, before + 1);
    EXPECT_EQ(map->selectedNotes(), NodeVector(target));
    EXPECT_EQ(Count("tabs.highlightText"), 1);

    // Shown now, it is located again without a layout.
    locator.locate(target);
    EXPECT_EQ(driver->passes, before + 1);
}

TEST_F(ViewHelpers, ANoteOutsideTheShownContainerIsNotLocated) {
    Node* other = Node::Create("Other", document->Root());
    map->setParent(outer);
    int const before = driver->passes;
    locator.locate(other);
    locator.locate(nullptr);
    EXPECT_EQ(driver->passes, before);
    EXPECT_TRUE(map->selectedNotes().empty());
}

}  // namespace
}  // namespace weft
