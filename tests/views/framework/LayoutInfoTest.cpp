/*
 * Checks a single LayoutInfo, the record a view keeps about one note: what it reports when new,
 * what it caches, what it shares with its copies and what it passes on to its map view and
 * controller. The tests build records directly, without a map, and hand them the fixture's fakes;
 * results are read from the record or from what the fakes recorded. Calls that reach a view need
 * SetController or SetMapView first. The shared LayoutInfo::NullObject is checked beside real
 * records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/graphics/PStyle.h"
#include "model/nodes/Adornment.h"
#include "model/attributes/Props.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "tests/views/ViewsFixture.h"
#include "views/framework/NullLayoutInfo.h"

namespace weft {
namespace {

class Records : public test::ViewsTest {
protected:
    Node* note = Node::Create("Note", document->Root());
    std::shared_ptr<test::FakeMapView> map = std::make_shared<test::FakeMapView>();
    std::shared_ptr<test::FakeController> controller = std::make_shared<test::FakeController>();
};

TEST_F(Records, ScaleComesFromTheViewWith32AsNaturalSize) {
    LayoutInfo record(note);
    EXPECT_EQ(record.Scale(), 32);
    EXPECT_EQ(record.ScaleFactor(), 1);
    map->scale = 48;
    // The factor is the view's scale divided by 32, so 48 gives 1.5; without a map view the scale
    // is 32 itself and the factor 1.
    record.SetMapView(map);
    EXPECT_EQ(record.ScaleFactor(), 1.5);

    // The null record does not follow that division: 1 / 32 would be 0.03125, but its factor is
    // exactly 0.
    EXPECT_EQ(LayoutInfo::NullObject->Scale(), 1);
    EXPECT_EQ(LayoutInfo::NullObject->ScaleFactor(), 0);
}

TEST_F(Records, TheNullRecordIsNamedAndInUseAndIgnoresSetters) {
    LayoutInfo* null = LayoutInfo::NullObject;
    EXPECT_EQ(null->Name(), "null object");
    EXPECT_TRUE(null->InUse());
    EXPECT_FALSE(null->Visible());
    EXPECT_FALSE(null->Expanded());
    EXPECT_FALSE(null->IsValid());
    EXPECT_EQ(null->Opacity(), 1);
    EXPECT_EQ(null->ScaledBorder(), 0);
    EXPECT_EQ(null->MapBodyFontSize(), 0);
    EXPECT_EQ(null->SubtitleTextSize(), 0);
    EXPECT_EQ(null->GetShape(), "");
    EXPECT_EQ(null->TrackingColor(), PColor::Black());

    null->SetFrame(SRect(0, 0, 10, 10));
    // Visible was false and InUse true above, so these two calls ask for the opposite; a setter
    // that took effect would show in the checks that follow.
    null->SetVisible(true);
    null->SetInUse(false);
    null->SetController(controller);
    null->SetStyle(std::make_shared<PStyle>());
    EXPECT_TRUE(null->Frame().IsEmpty());
    EXPECT_FALSE(null->Visible());
    EXPECT_TRUE(null->InUse());
    EXPECT_EQ(null->GetController(), nullptr);
    // A real record registers itself with its controller in SetController. The null record must
    // not, or a controller would point at the object every caller shares.
    EXPECT_EQ(controller->info, nullptr);
    EXPECT_FALSE(null->HasStyle());
    EXPECT_EQ(static_cast<NullLayoutInfo*>(null)->ChartFont().GetSize(), 12);
}

TEST_F(Records, OnlyTimelineKindsZeroAndOneAreInTheTimeline) {
    LayoutInfo record(note);
    for (auto [kind, inside] :
         std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}, {-1, false}}) {
        record.SetTimelineItemType(kind);
        EXPECT_EQ(record.IsInTimeline(), inside) << kind;
    }
}

TEST_F(Records, AHiddenNoteMakesAnInvalidRecord) {
    Node* child = Node::Create("Child", note);
    LayoutInfo record(child);
    record.SetController(controller);
    EXPECT_TRUE(record.IsDescendedFrom(note));
    // Only the child is hidden and its parent stays the same, yet the record stops counting as
    // descended from note: an invalid record answers false whatever the tree says.
    child->Hide();
    EXPECT_TRUE(record.IsInvalid());
    EXPECT_FALSE(record.IsDescendedFrom(note));
    record.UpdateView();
    EXPECT_EQ(controller->view.valueChanges, 0);
}

// The walk answers at the first note found, however deep.
TEST_F(Records, TheDocumentUsesPrototypesOnceANoteHasOneOrIsMarkedAsOne) {
    Attribute* mark =
        document->AttributeStorage()->CreateBasicAttribute("IsPrototype", "General", true, AttributeType::kBoolean);
    // Deep sits two levels below note, so a search that stopped at the top-level notes or their
    // children would miss its mark.
    Node* deep = Node::Create("Deep", Node::Create("Middle", note));
    Node* other = Node::Create("Other", document->Root());
    LayoutInfo record(note);
    EXPECT_FALSE(record.UsingPrototypes());
    // A default that marks every note, before any note holds a mark of its own.
    mark->SetDefaultBoolean(true);
    EXPECT_TRUE(record.UsingPrototypes());
    // With the default back to false, the next true answer can only come from deep's own value.
    mark->SetDefaultBoolean(false);
    NodeFacade(deep).SetBoolean("IsPrototype", true);
    EXPECT_TRUE(record.UsingPrototypes());
    NodeFacade(deep).SetBoolean("IsPrototype", false);
    EXPECT_FALSE(record.UsingPrototypes());
    // No note is marked any more, so the link from other to its prototype has to be enough by
    // itself.
    other->SetPrototype(deep);
    EXPECT_TRUE(record.UsingPrototypes());
    EXPECT_FALSE(LayoutInfo::NullObject->UsingPrototypes());
}

TEST_F(Records, TheStyleIsKeptUntilReplacedOrDiscarded) {
    LayoutInfo record(note);
    auto style = std::make_shared<PStyle>();
    record.SetStyle(style);
    record.SetStyle(style);
    EXPECT_EQ(record.Style(), style);
    record.DiscardStyleCache();
    EXPECT_FALSE(record.HasStyle());
}

TEST_F(Records, ANewTextSizeResetsTheTitleCacheAndTheSameSizeKeepsIt) {
    LayoutInfo record(note);
    record.CacheTextSize(12);
    record.SetTitleHeight(20);
    // With an argument CachedTitleWidth stores the width, without one it reads it. The measures
    // belong to text size 12: caching 12 again keeps the height of 20, while 14 puts height and
    // width back to 0.
    record.CachedTitleWidth(40);
    record.CacheTextSize(12);
    EXPECT_EQ(record.TitleHeight(), 20);
    record.CacheTextSize(14);
    EXPECT_EQ(record.TitleHeight(), 0);
    EXPECT_EQ(record.CachedTitleWidth(), 0);
    EXPECT_EQ(record.TextSize(), 14);
}

TEST_F(Records, ColumnViewsFormTheTabLoopFromTheNameField) {
    LayoutInfo record(note);
    record.SetController(controller);
    std::vector<std::shared_ptr<test::FakeKeyView>> columns;
    for (int i = 1; i <= 3; ++i) {
        columns.push_back(std::make_shared<test::FakeKeyView>());
        record.AddColumnView(i, columns.back());
    }
    KeyView* name = &controller->view.name;
    std::vector<KeyView*> order{name};
    // Follows the next links from the name field until they return to it. The limit of 10 ends the
    // walk if the ring never closes on name, so a wrong loop fails the comparison instead of
    // hanging.
    for (KeyView* at = controller->view.name.next; at != name && order.size() < 10;
         at = static_cast<test::FakeKeyView*>(at)->next)
        order.push_back(at);
    EXPECT_EQ(order, (std::vector<KeyView*>{name, columns[0].get(), columns[1].get(), columns[2].get()}));

    EXPECT_EQ(record.GetColumnView(0), nullptr);
    EXPECT_EQ(record.GetColumnView(4), nullptr);
    EXPECT_EQ(record.ColumnsInUse(3), 3);
    EXPECT_FALSE(columns[2]->removed);
    // The argument is the number of columns to keep; those above it are taken out of the window.
    // The result is 3 even though one column is wanted, so it must not be read as the new count.
    EXPECT_EQ(record.ColumnsInUse(1), 3);
    EXPECT_TRUE(columns[2]->removed);
    EXPECT_TRUE(columns[1]->removed);
    EXPECT_FALSE(columns[0]->removed);
    EXPECT_EQ(record.GetColumnView(1), columns[0].get());
}

TEST_F(Records, CopiesShareStyleAndColumnsWithoutTakingThemAway) {
    auto original = std::make_unique<LayoutInfo>(note);
    auto style = std::make_shared<PStyle>();
    auto column = std::make_shared<test::FakeKeyView>();
    original->SetStyle(style);
    original->AddColumnView(1, column);
    // Dropping the test's own pointer leaves the records as the only owners, and the weak pointer
    // then shows whether one of them still keeps the column alive.
    std::weak_ptr<ColumnView> watched = column;
    column.reset();

    { LayoutInfo copy(*original); }
    // The copy made in the braces above is gone by now. Its destruction must neither clear the
    // original's style nor take the shared column out of the window.
    EXPECT_EQ(original->Style(), style);
    ASSERT_NE(original->GetColumnView(1), nullptr);
    EXPECT_FALSE(static_cast<test::FakeKeyView*>(original->GetColumnView(1))->removed);

    auto copy = std::make_unique<LayoutInfo>(*original);
    original.reset();
    // The original takes its cells out of the window; the copy still holds them.
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(copy->GetColumnView(1), watched.lock().get());
    EXPECT_TRUE(static_cast<test::FakeKeyView*>(copy->GetColumnView(1))->removed);
    EXPECT_EQ(copy->Style(), style);
}

// The values only other kinds of view give a record: unset on a new record, kept as given, and
// a copy's own, whether the original had any given or not.
TEST_F(Records, ACopyHoldsItsOwnTimelineTreemapAndOutlineValues) {
    // Setter and getter both go through double, so one loop can test rectangles, integers, floats
    // and doubles alike; a rectangle carries the number in its left edge.
    struct Value {
        std::string name;
        std::function<void(LayoutInfo&, double)> set;
        std::function<double(LayoutInfo const&)> get;
    };
    std::vector<Value> const values{
        {"highlight rect", [](LayoutInfo& r, double v) { r.SetHighlightRect(SRect(v, 0, v + 5, 5)); },
         [](LayoutInfo const& r) { return r.HighlightRect().Left(); }},
        {"title width", [](LayoutInfo& r, double v) { r.SetRecordedTitleWidth(v); },
         [](LayoutInfo const& r) { return r.RecordedTitleWidth(); }},
        {"timeline kind",
         [](LayoutInfo& r, double v) { r.SetTimelineItemType(static_cast<std::int32_t>(v)); },
         [](LayoutInfo const& r) { return double(r.TimelineItemType()); }},
        {"arrow size", [](LayoutInfo& r, double v) { r.SetArrowSize(static_cast<float>(v)); },
         [](LayoutInfo const& r) { return double(r.ArrowSize()); }},
        {"timeline x", [](LayoutInfo& r, double v) { r.SetTimelineX(v); },
         [](LayoutInfo const& r) { return r.TimelineX(); }},
        {"timeline y", [](LayoutInfo& r, double v) { r.SetTimelineY(v); },
         [](LayoutInfo const& r) { return r.TimelineY(); }},
        {"span", [](LayoutInfo& r, double v) { r.SetTimelineSpanWidth(v); },
         [](LayoutInfo const& r) { return r.TimelineSpanWidth(); }},
        {"timeline height", [](LayoutInfo& r, double v) { r.SetTimelineHeight(v); },
         [](LayoutInfo const& r) { return r.TimelineHeight(); }},
        {"treemap weight", [](LayoutInfo& r, double v) { r.TreemapWeight(v); },
         [](LayoutInfo const& r) { return r.TreemapWeight(); }},
        {"treemap size", [](LayoutInfo& r, double v) { r.Treemap().size = v; },
         [](LayoutInfo const& r) { return r.Treemap().size; }},
    };
    for (Value const& value : values) {
        LayoutInfo original(note);
        EXPECT_EQ(value.get(original), 0) << value.name;
        value.set(original, 0);
        LayoutInfo unset(original);
        value.set(unset, 3);
        EXPECT_EQ(value.get(unset), 3) << value.name;
        EXPECT_EQ(value.get(original), 0) << value.name;

        // The copy starts from the original's 7, and writing 0 to it must stick rather than fall
        // back to the 7.
        value.set(original, 7);
        LayoutInfo copy(original);
        EXPECT_EQ(value.get(copy), 7) << value.name;
        value.set(copy, 0);
        EXPECT_EQ(value.get(copy), 0) << value.name;
        EXPECT_EQ(value.get(original), 7) << value.name;
    }
}

TEST_F(Records, NeighbourhoodDimsTheItemOnlyOnAChange) {
    LayoutInfo record(note);
    record.SetController(controller);
    EXPECT_EQ(controller->info, &record);
    // A new record already counts as in the neighbourhood, so true changes nothing and the alpha
    // is not touched. Leaving sets 0.8 and returning sets 1.0, which makes two changes in all.
    record.SetNeighborhood(true);
    EXPECT_EQ(controller->view.alphaChanges, 0);
    record.SetNeighborhood(false);
    EXPECT_EQ(controller->view.alpha, 0.8);
    record.SetNeighborhood(true);
    EXPECT_EQ(controller->view.alpha, 1.0);
    EXPECT_EQ(controller->view.alphaChanges, 2);
}

TEST_F(Records, AnAdornmentComesToFrontAboveTheTopAdornmentOnly) {
    Node* first = Adornment::Create(note, nullptr, 0, 0, true);
    Node* second = Adornment::Create(note, first, 0, 0, true);
    LayoutInfo top(first);
    auto topController = std::make_shared<test::FakeController>();
    top.SetController(topController);
    top.SetMapView(map);
    LayoutInfo record(second);
    record.SetController(controller);
    record.SetMapView(map);

    // Three cases in turn: no top adornment is known, the record is itself the top one, and
    // another record is. Only the last adds a view, paired with the top adornment's view that it
    // goes above.
    record.BringToFront();
    EXPECT_TRUE(map->added.empty()) << "no top adornment";
    map->topAdornment = &top;
    top.BringToFront();
    EXPECT_TRUE(map->added.empty()) << "the top adornment itself";
    record.BringToFront();
    ASSERT_EQ(map->added.size(), 1u);
    EXPECT_EQ(map->added[0].first, &controller->view);
    EXPECT_EQ(map->added[0].second, &topController->view);
}

TEST_F(Records, EditingResetsTheTitleCacheAndTellsTheController) {
    LayoutInfo record(note);
    record.SetController(controller);
    record.SetTitleHeight(10);
    record.Edited();
    EXPECT_EQ(record.TitleHeight(), 0);
    // The height is set again because Edited has just cleared it; otherwise the check after
    // AdjustView would pass without a reset.
    record.SetTitleHeight(10);
    record.AdjustView();
    EXPECT_EQ(record.TitleHeight(), 0);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"finishedEditing", "adjustView"}));
}

}  // namespace
}  // namespace weft
