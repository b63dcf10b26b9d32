#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/LayoutInfo.h"
#include "views/treemap/TreemapLayoutPolicy.h"
#include "views/treemap/TreemapPartition.h"

namespace weft {
namespace {

// A view that remembers what it was asked to select.
class SelectingView : public test::FakeMapView {
public:
    void ClearSelection() override { selected = NodeVector(); }
    void SetSelection(NodeVector const& notes) override { selected = notes; }
    NodeVector selected;
};

// A treemap of a container under the root, in a view of 400 × 300 at scale 32.
class TreemapLayoutTest : public test::DrawingNotes {
protected:
    TreemapLayoutTest() {
        view->portRect = SRect(0, 0, 400, 300);
        view->parent = container;
    }

    // As the view's layout driver runs a pass.
    void Layout(std::string const& weight = {}) {
        view->layout.Apply([](LayoutInfo* record) { record->SetInUse(false); });
        policy->SetWeightExpression(weight);
        policy->Prepare(view, view, container);
        policy->Layout(view, view, container);
    }
    LayoutInfo* Record(Node* note) { return view->InfoFor(note); }
    std::vector<Node*> Leaves(Node* parent, int count) {
        std::vector<Node*> made;
        for (int i = 0; i < count; ++i) made.push_back(Make("leaf" + std::to_string(i), parent));
        return made;
    }

    Node* container = Make("container");
    std::shared_ptr<SelectingView> view = std::make_shared<SelectingView>();
    std::shared_ptr<TreemapLayoutPolicy> policy = std::make_shared<TreemapLayoutPolicy>();
};

TEST_F(TreemapLayoutTest, TotalsCountEveryNoteOwnWeightAndSharesDivideSiblingTotals) {
    std::vector<Node*> leaves = Leaves(container, 3);
    Layout();
    EXPECT_DOUBLE_EQ(4, Record(container)->Treemap().size);
    EXPECT_DOUBLE_EQ(1, Record(container)->TreemapWeight());
    for (Node* leaf : leaves) EXPECT_DOUBLE_EQ(1.0 / 3, Record(leaf)->TreemapWeight());

    // A container whose own weight is 5 over two children of weight 1 totals 7; a negative
    // weight counts nothing.
    container->SetDouble("Width", 5);
    leaves[0]->SetDouble("Width", 1);
    leaves[1]->SetDouble("Width", 1);
    leaves[2]->SetDouble("Width", -3);
    Layout("$Width");
    EXPECT_DOUBLE_EQ(7, Record(container)->Treemap().size);
    EXPECT_DOUBLE_EQ(0, Record(leaves[2])->TreemapWeight());
    EXPECT_TRUE(Record(leaves[2])->Frame().IsEmpty());
    EXPECT_FALSE(Record(leaves[0])->Frame().IsEmpty());

    // Siblings that all weigh nothing keep shares of 0.
    for (Node* leaf : leaves) leaf->SetDouble("Width", 0);
    Layout("$Width");
    for (Node* leaf : leaves) EXPECT_DOUBLE_EQ(0, Record(leaf)->TreemapWeight());
}

// A pass gathers the notes' kids once for weighing and dividing: the next pass sees the notes
// added and deleted since.
TEST_F(TreemapLayoutTest, EachPassWeighsAndDividesTheNotesAsTheyAreNow) {
    std::vector<Node*> leaves = Leaves(container, 2);
    Layout();
    Node* added = Make("added", container);
    Node* grandchild = Make("grandchild", added);
    Layout();
    EXPECT_DOUBLE_EQ(5, Record(container)->Treemap().size);
    EXPECT_DOUBLE_EQ(0.5, Record(added)->TreemapWeight());
    EXPECT_TRUE(Record(grandchild)->InUse());
    EXPECT_FALSE(Record(grandchild)->Frame().IsEmpty());
    EXPECT_TRUE(Record(added)->Frame().Contains(Record(grandchild)->Frame()));

    view->layout.Remove(leaves[0]);
    Node::Destroy(leaves[0]);
    Layout();
    EXPECT_DOUBLE_EQ(4, Record(container)->Treemap().size);
    EXPECT_DOUBLE_EQ(1.0 / 3, Record(leaves[1])->TreemapWeight());
    SRect const kept = Record(leaves[1])->Frame();
    SRect const grown = Record(added)->Frame();
    EXPECT_NEAR(392.0 * 280, kept.Width() * kept.Height() + grown.Width() * grown.Height(), 1e-6);
}

TEST_F(TreemapLayoutTest, ThePivotIsTheMiddleNoteOrTheEarlierOfTwo) {
    struct Case {
        std::size_t count, pivot;
    };
    for (Case c : {Case{1, 0}, Case{2, 0}, Case{4, 1}, Case{5, 2}})
        EXPECT_EQ(c.pivot, TreemapPartition::IndexOfPivot(c.count));
}

TEST_F(TreemapLayoutTest, ChildrenShareTheInnerRectangleBelowTheTitleBand) {
    // The container fills the view; its children lie inside by 4, below a band of 12.
    std::vector<Node*> leaves = Leaves(container, 1);
    Layout();
    EXPECT_EQ(SRect(0, 0, 400, 300), Record(container)->Frame());
    EXPECT_EQ(SRect(4, 16, 396, 296), Record(leaves[0])->Frame());

    // Two split the longer side by their shares.
    leaves.push_back(Make("second", container));
    leaves[0]->SetDouble("Width", 1);
    leaves[1]->SetDouble("Width", 3);
    Layout("$Width");
    EXPECT_EQ(SRect(4, 16, 102, 296), Record(leaves[0])->Frame());
    EXPECT_EQ(SRect(102, 16, 396, 296), Record(leaves[1])->Frame());

    // Three are stacked when the area is at least 1 / 1.6 as high as wide.
    leaves.push_back(Make("third", container));
    Layout();
    double const third = 280.0 / 3;
    EXPECT_EQ(SRect(4, 16, 396, 16 + third), Record(leaves[0])->Frame());
    EXPECT_EQ(SRect(4, 16 + third, 396, 16 + 2 * third), Record(leaves[1])->Frame());
    EXPECT_EQ(SRect(4, 16 + 2 * third, 396, 296), Record(leaves[2])->Frame());
}

TEST_F(TreemapLayoutTest, ManyNotesTileTheirParentWithoutOverlap) {
    std::vector<Node*> leaves = Leaves(container, 9);
    for (std::size_t i = 0; i < leaves.size(); ++i) leaves[i]->SetDouble("Width", static_cast<double>(i + 1));
    Layout("$Width");
    double area = 0;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        SRect const frame = Record(leaves[i])->Frame();
        EXPECT_TRUE(SRect(4, 16, 396, 296).Contains(frame)) << i;
        EXPECT_NEAR(392.0 * 280 * static_cast<double>(i + 1) / 45, frame.Width() * frame.Height(), 1e-6) << i;
        area += frame.Width() * frame.Height();
        for (std::size_t j = 0; j < i; ++j) {
            SRect const common = frame.Intersect(Record(leaves[j])->Frame());
            EXPECT_TRUE(common.IsEmpty()) << i << " " << j;
        }
    }
    EXPECT_NEAR(392.0 * 280, area, 1e-6);
}

// A deleted note may still stand among its siblings: it keeps its place, weighs nothing and is
// given no frame, while the others share the whole rectangle.
TEST_F(TreemapLayoutTest, AHiddenCellWeighsNothingAndIsGivenNoFrame) {
    TreemapCells cells(4);
    cells[0].firstKid = 1;
    cells[0].kids = 3;
    cells[1].share = cells[3].share = 0.5;
    cells[2].valid = false;
    TreemapPartition partition(cells);
    // Inside by 4 and below the title band: 200 × 100.
    partition.Frame(0, SRect(0, 0, 208, 120));
    EXPECT_FALSE(cells[2].placed);
    EXPECT_TRUE(cells[2].frame.IsEmpty());
    for (std::size_t shown : {1, 3}) {
        EXPECT_TRUE(cells[shown].placed);
        EXPECT_TRUE(SRect(4, 16, 204, 116).Contains(cells[shown].frame));
        EXPECT_NEAR(cells[shown].frame.Width() * cells[shown].frame.Height(), 10000, 1e-6);
    }
    EXPECT_TRUE(cells[1].frame.Intersect(cells[3].frame).IsEmpty());
}

TEST_F(TreemapLayoutTest, ACentreOfNoWeightGivesTheCentreNoRoomAndEveryFrameStaysFinite) {
    std::vector<Node*> leaves = Leaves(container, 4);
    for (Node* leaf : leaves) leaf->SetDouble("Width", 0);
    leaves[0]->SetDouble("Width", 1);
    Layout("$Width");
    for (Node* leaf : leaves) {
        SRect const frame = Record(leaf)->Frame();
        EXPECT_TRUE(std::isfinite(frame.Left()) && std::isfinite(frame.Top()) &&
                    std::isfinite(frame.Width()) && std::isfinite(frame.Height()));
    }
    EXPECT_EQ(SRect(4, 16, 396, 296), Record(leaves[0])->Frame());
    EXPECT_TRUE(Record(leaves[1])->Frame().IsEmpty());
}

TEST_F(TreemapLayoutTest, ANarrowOrLowContainerShowsNoChildren) {
    for (SRect port : {SRect(0, 0, 8, 100), SRect(0, 0, 100, 20), SRect(0, 0, 9, 21)}) {
        Node* leaf = Make("leaf", container);
        view->portRect = port;
        Layout();
        bool const roomy = port.Width() > 8 && port.Height() > 20;
        EXPECT_EQ(roomy, !Record(leaf)->Frame().IsEmpty()) << port.DebugString();
        view->layout.Remove(leaf);
        Node::Destroy(leaf);
    }
}

TEST_F(TreemapLayoutTest, AHitFindsTheDeepestNoteAndTheTitleBandItsContainer) {
    Node* parent = Make("parent", container);
    Node* child = Make("child", parent);
    Layout();
    // parent fills (4, 16, 396, 296); child (8, 32, 392, 292).
    EXPECT_EQ(Record(container), policy->NodeHitBy(container, SPoint(200, 8)));
    EXPECT_EQ(Record(parent), policy->NodeHitBy(container, SPoint(200, 24)));
    EXPECT_EQ(Record(child), policy->NodeHitBy(container, SPoint(200, 200)));
    EXPECT_EQ(nullptr, policy->NodeHitBy(container, SPoint(500, 500)));
}

// A hit is kept between questions: each question, asked twice over, answers what a fresh walk
// of the records answers, as notes are hidden, shown again, added and laid out anew.
TEST_F(TreemapLayoutTest, AKeptHitAnswersAsAFreshWalkAfterEveryChange) {
    Node* parent = Make("parent", container);
    Node* child = Make("child", parent);
    Layout();
    // The point asked last before each change comes first after it.
    SPoint const points[] = {{200, 200}, {200, 8}, {200, 24}, {20, 200}, {380, 280}, {500, 500}};
    auto const agree = [&](char const* when) {
        for (SPoint const& point : points)
            for (int ask = 0; ask < 2; ++ask)
                EXPECT_EQ(policy->NodeHitBy(container, point), view->layout.HitBy(container, point))
                    << when << " " << point.DebugString();
    };
    agree("laid out");
    EXPECT_EQ(policy->NodeHitBy(container, SPoint(200, 200)), Record(child));
    child->Hide();
    agree("hidden");
    EXPECT_EQ(policy->NodeHitBy(container, SPoint(200, 200)), Record(parent));
    child->Show();
    agree("shown");
    EXPECT_EQ(policy->NodeHitBy(container, SPoint(200, 200)), Record(child));
    Make("sibling", parent);
    EXPECT_EQ(policy->NodeHitBy(container, SPoint(200, 200)), Record(child));
    Layout();
    agree("laid out again");
    EXPECT_NE(policy->NodeHitBy(container, SPoint(20, 200)), policy->NodeHitBy(container, SPoint(380, 280)));
}

TEST_F(TreemapLayoutTest, TheViewIsItsVisibleRectangleAtTheScale) {
    for (double scale : {64.0, 16.0}) {
        view->scale = scale;
        view->framed.clear();
        Layout();
        ASSERT_FALSE(view->framed.empty());
        EXPECT_EQ(SRect(0, 0, 400 * scale / 32, 300 * scale / 32), view->framed.back().first);
        EXPECT_EQ(SPoint(0, 0), view->framed.back().second);
    }
}

// A policy that notes each standard layout it is asked for.
class RecordingTreemapPolicy : public TreemapLayoutPolicy {
public:
    void StandardLayout(LayoutInfo* record, SRect const& rect) override {
        laid.emplace_back(record, rect);
        TreemapLayoutPolicy::StandardLayout(record, rect);
    }
    std::vector<std::pair<LayoutInfo*, SRect>> laid;
};

TEST_F(TreemapLayoutTest, ThePassGivesTheContainerTheViewsFrameThroughTheStandardLayout) {
    auto recording = std::make_shared<RecordingTreemapPolicy>();
    policy = recording;
    Make("leaf", container);
    Layout();
    ASSERT_EQ(recording->laid.size(), 1u);
    EXPECT_EQ(recording->laid[0].first, Record(container));
    EXPECT_EQ(recording->laid[0].second, SRect(0, 0, 400, 300));
    EXPECT_EQ(Record(container)->Frame(), SRect(0, 0, 400, 300));
}

TEST_F(TreemapLayoutTest, SelectAllTakesTheContainerAndItsVisibleNotesButSeparators) {
    Node* leaf = Make("leaf", container);
    Node* separator = Make("separator", container);
    separator->SetBoolean("Separator", true);
    Layout();
    view->selected.Add(leaf);
    policy->SelectAll();
    ASSERT_EQ(2, view->selected.size());
    EXPECT_TRUE(view->selected.Has(container));
    EXPECT_TRUE(view->selected.Has(leaf));
}

// A small document whose notes come in every kind a pass meets: cells large enough to draw,
// cells too small to draw, a cell of no weight, children of a cell too narrow to divide, and a
// note in an adornment among the kids.
// Each record, made by the pass or asked for after it, and each hit, answer as the treemap has
// always laid the document out, from a map without records or over those a pass left.
TEST_F(TreemapLayoutTest, ASmallDocumentIsLaidOutAsItAlwaysWas) {
    std::map<std::string, Node*> notes{{"container", container}};
    auto const add = [&](std::string const& name, Node* parent, double width) {
        Node* note = Make(name, parent);
        note->SetDouble("Width", width);
        return notes[name] = note;
    };
    Node* big = add("big", container, 6);
    add("b1", big, 1);
    add("b2", big, 2);
    add("b3", big, 3);
    Node* mid = add("mid", container, 2);
    Node* m1 = add("m1", mid, 1);
    add("m1a", m1, 1);
    add("m1b", m1, 1);
    add("inBand", Adornment::Create(mid, m1, 0, 0, false), 1);
    add("m2", mid, 0);
    Node* crowd = add("crowd", container, 0);
    for (int i = 0; i < 40; ++i) add("c" + std::to_string(i), crowd, i % 2 == 0 ? 0.1 : 0.0005);
    Node* narrow = add("narrow", container, 0.05);
    add("n1", narrow, 0.01);
    add("n2", narrow, 0.01);

    struct Case {
        char const* name;
        SRect frame;
        double share;
        double size;
        // The note hit at the frame's centre.
        char const* hit;
    };
    std::vector<Case> const cases = {
        {"container", {0, 0, 400, 300}, 1, 22.080000000000002, "b2"},
        {"big", {4, 16, 250.54088050314468, 296}, 0.62893081761006286, 12, "b2"},
        {"b1", {8, 32, 246.54088050314468, 75.333333333333329}, 0.16666666666666666, 1, "b1"},
        {"b3", {8, 162, 246.54088050314468, 292}, 0.5, 3, "b3"},
        {"mid", {250.54088050314468, 16, 394.56184486373166, 215.71469329529245}, 0.26205450733752617, 5,
         "m1a"},
        {"m1a", {258.54088050314465, 48, 386.56184486373166, 127.85734664764622}, 0.5, 1, "m1a"},
        {"m2", {254.54088050314468, 211.71469329529245, 390.56184486373166, 211.71469329529245}, 0, 0, "m2"},
        {"crowd", {250.54088050314468, 215.71469329529245, 394.56184486373166, 296}, 0.10534591194968554,
         2.0100000000000002, "c20"},
        {"c0", {254.54088050314468, 231.71469329529245, 271.44207703516486, 255.85283402765543},
         0.049751243781094523, 0.10000000000000001, "c0"},
        {"c1", {271.44207703516486, 231.71469329529245, 288.51228553250525, 231.83418904149227},
         0.00024875621890547262, 0.00050000000000000001, "c1"},
        {"c35", {367.801359221741, 255.88274021445335, 367.91459546871607, 273.89655961121485},
         0.00024875621890547262, 0.00050000000000000001, "c35"},
        {"c39", {390.4491691922367, 273.89655961121485, 390.56184486373172, 292}, 0.00024875621890547262,
         0.00050000000000000001, "c39"},
        {"narrow", {394.56184486373166, 16, 396, 296}, 0.0036687631027253671, 0.070000000000000007, "narrow"},
        {"n1", {0, 0, 0, 0}, 0.5, 0.01, "container"},
        {"inBand", {0, 0, 0, 0}, 0, 0, "container"},
    };
    struct Round {
        char const* name;
        // From a map without records, as a view that becomes a treemap.
        bool afresh;
        bool noteAdded;
    };
    for (Round const round : {Round{"afresh", true, false}, Round{"a note added since", true, true},
                              Round{"again", false, false}}) {
        if (round.afresh) view->layout.Reset();
        Layout("$Width");
        Node* late = round.noteAdded ? Make("late", crowd) : nullptr;
        // Asked before the records are: a hit makes only the record it answers, and a note added
        // since the pass changes none.
        for (Case const& c : cases) {
            SPoint const centre((c.frame.Left() + c.frame.Right()) / 2,
                                (c.frame.Top() + c.frame.Bottom()) / 2);
            EXPECT_EQ(Record(notes.at(c.hit)), policy->NodeHitBy(container, centre))
                << round.name << " " << c.name;
        }
        if (late != nullptr) Node::Destroy(late);
        for (Case const& c : cases) {
            LayoutInfo* record = Record(notes.at(c.name));
            EXPECT_EQ(c.frame, record->Frame()) << round.name << " " << c.name;
            EXPECT_DOUBLE_EQ(c.share, record->TreemapWeight()) << round.name << " " << c.name;
            EXPECT_DOUBLE_EQ(c.size, record->Treemap().size) << round.name << " " << c.name;
            EXPECT_TRUE(c.frame.IsEmpty() || record->InUse()) << round.name << " " << c.name;
        }
    }
}

}  // namespace
}  // namespace weft
