#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeName.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/chart/ChartLayoutPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/TitleMeasures.h"

namespace weft {
namespace {

// A view with a set of expanded notes, remembering what it was asked to select.
class ChartView : public test::FakeMapView {
public:
    bool IsExpanded(Node const* note) const override { return expanded.count(note) != 0; }
    void ClearSelection() override { selected = NodeVector(); }
    void SetSelection(NodeVector const& notes) override { selected = notes; }
    // Where each box lay when it was first offered an item: the view makes items only for
    // boxes on screen.
    void InstallViewIfVisible(LayoutInfo* record) override {
        offered.emplace(record->GetNode(), record->Frame());
        FakeMapView::InstallViewIfVisible(record);
    }
    std::set<Node const*> expanded;
    std::map<Node const*, SRect> offered;
    NodeVector selected;
};

// A chart of a container under the root: the container holds a parent with a grandchild,
// then a second child.
class ChartLayoutTest : public test::DrawingNotes {
protected:
    ChartLayoutTest() {
        view->portRect = SRect(0, 0, 1000, 600);
        view->parent = container;
    }

    // A pass as the view's layout driver runs it.
    void Pass(Node* shown) {
        view->layout.Apply([](LayoutInfo* record) { record->SetInUse(false); });
        policy->Prepare(view, view, shown);
        policy->Layout(view, view, shown);
        policy->Finish(view, view, shown);
    }
    SRect Frame(Node* note) { return view->InfoFor(note)->Frame(); }

    Node* container = Make("container");
    Node* parent = Make("parent", container);
    Node* grandchild = Make("grandchild", parent);
    Node* second = Make("second", container);
    std::shared_ptr<ChartView> view = std::make_shared<ChartView>();
    std::shared_ptr<ChartLayoutPolicy> policy = std::make_shared<ChartLayoutPolicy>();
};

TEST_F(ChartLayoutTest, EachDepthIsAColumnAndEachBoxLiesBelowTheOneBefore) {
    view->expanded.insert(parent);
    Pass(container);
    EXPECT_EQ(10, Frame(container).Left());
    EXPECT_EQ(230, Frame(container).Right());
    EXPECT_EQ(10, Frame(container).Top());
    EXPECT_EQ(240, Frame(parent).Left());
    EXPECT_EQ(460, Frame(parent).Right());
    EXPECT_EQ(Frame(container).Bottom(), Frame(parent).Top());
    EXPECT_EQ(470, Frame(grandchild).Left());
    EXPECT_EQ(Frame(parent).Bottom(), Frame(grandchild).Top());
    EXPECT_EQ(Frame(grandchild).Bottom(), Frame(second).Top());
    EXPECT_EQ(240, Frame(second).Left());
}

TEST_F(ChartLayoutTest, EachBoxIsOfferedAnItemWhereItLies) {
    view->expanded.insert(parent);
    Pass(container);
    for (Node* note : {container, parent, grandchild, second}) {
        ASSERT_TRUE(view->offered.contains(note)) << NodeName(note).DisplayName();
        EXPECT_EQ(Frame(note).Top(), view->offered[note].Top()) << NodeName(note).DisplayName();
    }
}

TEST_F(ChartLayoutTest, ACollapsedNoteHidesItsDescendantsAndTakesNoRoomForThem) {
    Pass(container);
    EXPECT_FALSE(view->InfoFor(grandchild)->Visible());
    EXPECT_EQ(Frame(parent).Bottom(), Frame(second).Top());

    // Expanding it pushes the later boxes down by the grandchild's box.
    view->InfoFor(parent)->SetExpanded(true);
    Pass(container);
    EXPECT_TRUE(view->InfoFor(grandchild)->Visible());
    EXPECT_EQ(Frame(grandchild).Bottom(), Frame(second).Top());
}

// A box's title is measured for its height and, where it fits on one line and the box has
// children, for its width, where the line to them starts: Pango lays out each of those once,
// a later pass, which measures them again, lays none out, and a box without children records
// no width, so its short title is laid out not at all.
TEST_F(ChartLayoutTest, EachTitleIsLaidOutOnceForItsHeightAndAParentsWidth) {
    view->expanded.insert(parent);
    TitleMeasures& measures = TitleMeasures::OnThisThread();
    measures.Forget();
    Pass(container);
    EXPECT_EQ(2u, measures.LaidOut());
    for (Node* note : {container, parent})
        EXPECT_GT(view->InfoFor(note)->RecordedTitleWidth(), 6) << NodeName(note).DisplayName();
    for (Node* note : {grandchild, second})
        EXPECT_EQ(view->InfoFor(note)->RecordedTitleWidth(), 0) << NodeName(note).DisplayName();
    Pass(container);
    EXPECT_EQ(2u, measures.LaidOut());
}

TEST_F(ChartLayoutTest, SpacingLeavesRoomBelowEachBox) {
    policy->SetSpacing(5, 8);
    Pass(container);
    EXPECT_EQ(Frame(container).Bottom() + 8, Frame(parent).Top());
    EXPECT_EQ(Frame(parent).Bottom() + 8, Frame(second).Top());
}

TEST_F(ChartLayoutTest, TheRootGetsNoBoxAndItsChildrenFormTheFirstColumn) {
    view->parent = document->Root();
    view->expanded.insert(container);
    Pass(document->Root());
    EXPECT_FALSE(view->InfoFor(document->Root())->Visible());
    EXPECT_EQ(10, Frame(container).Left());
    EXPECT_EQ(10, Frame(container).Top());
    EXPECT_EQ(240, Frame(parent).Left());
}

TEST_F(ChartLayoutTest, AdornmentsAndSeparatorsGetNoBoxes) {
    Node* adornment = NodeMaker(document.get()).MakeAdornment("area", container, nullptr);
    Node* separator = Make("separator", container);
    separator->SetBoolean("Separator", true);
    Pass(container);
    EXPECT_FALSE(view->InfoFor(adornment)->IsValid());
    EXPECT_FALSE(view->InfoFor(separator)->IsValid());
}

// No note of the document had ever been a separator when the first pass ran: a note made one
// afterwards leaves the chart at the next pass, and comes back once it is one no more.
TEST_F(ChartLayoutTest, ANoteMadeASeparatorLeavesTheChartAndComesBack) {
    auto rows = [this] {
        Pass(container);
        policy->SelectAll();
        return view->selected;
    };
    EXPECT_EQ(NodeVector(NodeVector::Sequence{container, parent, second}), rows());
    second->SetBoolean("Separator", true);
    EXPECT_EQ(NodeVector(NodeVector::Sequence{container, parent}), rows());
    second->SetBoolean("Separator", false);
    EXPECT_EQ(NodeVector(NodeVector::Sequence{container, parent, second}), rows());
    EXPECT_EQ(Frame(parent).Bottom(), Frame(second).Top());
}

TEST_F(ChartLayoutTest, ContentFillsTheViewOrGrowsBelowIt) {
    struct Case {
        SRect content, port, expected;
    };
    Case const cases[] = {
        // Smaller than the view: its height less 21 and its width less 1.
        {SRect(10, 10, 230, 60), SRect(0, 0, 800, 600), SRect(0, 0, 799, 579)},
        // Taller and wider: a margin of 10, and 20 more below.
        {SRect(10, 10, 900, 700), SRect(0, 0, 800, 600), SRect(0, 0, 910, 730)},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.expected, policy->AdjustMargins(c.content, c.port)) << c.content.DebugString();
}

TEST_F(ChartLayoutTest, SelectAllSkipsAdornmentsAndCollapsedSubtrees) {
    NodeMaker(document.get()).MakeAdornment("area", container, nullptr);
    Pass(container);
    policy->SelectAll();
    ASSERT_EQ(3, view->selected.size());
    EXPECT_TRUE(view->selected.Has(container));
    EXPECT_TRUE(view->selected.Has(parent));
    EXPECT_TRUE(view->selected.Has(second));
}

// Boxes far from the view are not measured in a pass; a scroll that reaches one measures it then.
TEST_F(ChartLayoutTest, ABoxRenamedOutOfViewShowsItsNewTitleWhenScrolledIntoView) {
    std::vector<Node*> boxes;
    for (int i = 0; i < 200; ++i) boxes.push_back(Make("Note " + std::to_string(i), second));
    view->expanded.insert(second);
    Node* renamed = boxes[150];
    Pass(container);
    std::string longTitle;
    for (int i = 0; i < 20; ++i) longTitle += "wrapping words ";
    renamed->SetName(longTitle);
    Pass(container);

    // Every box measured, as in a view tall enough to hold them all.
    auto tall = std::make_shared<ChartView>();
    tall->portRect = SRect(0, 0, 1000, 100000);
    tall->parent = container;
    tall->expanded = view->expanded;
    auto measured = std::make_shared<ChartLayoutPolicy>();
    measured->Prepare(tall, tall, container);
    measured->Layout(tall, tall, container);
    SRect const wrapped = tall->InfoFor(renamed)->Frame();
    ASSERT_GT(wrapped.Height(), 2 * Frame(boxes[0]).Height());
    EXPECT_LT(Frame(renamed).Height(), wrapped.Height());

    double const top = Frame(renamed).Top();
    view->portRect = SRect(0, top - 100, 1000, top + 500);
    EXPECT_FALSE(policy->ViewWasResized());
    EXPECT_EQ(wrapped, Frame(renamed));
    EXPECT_EQ(tall->InfoFor(boxes[151])->Frame(), Frame(boxes[151]));
    EXPECT_EQ(tall->InfoFor(boxes.back())->Frame(), Frame(boxes.back()));
}


// Boxes far from the view get no record in a pass; one asked for gets its record where a view
// that measures every box puts it. A box near the view has its parent's record, from which the
// drawing runs the lines to it, however far above the parent lies.
TEST_F(ChartLayoutTest, AFarBoxAskedForLiesWhereAMeasuredChartPutsItAndANearBoxHasItsParent) {
    std::vector<Node*> boxes;
    for (int i = 0; i < 300; ++i) boxes.push_back(Make("Note " + std::to_string(i), second));
    view->expanded.insert(second);
    Pass(container);
    auto tall = std::make_shared<ChartView>();
    tall->portRect = SRect(0, 0, 1000, 100000);
    tall->parent = container;
    tall->expanded = view->expanded;
    auto measured = std::make_shared<ChartLayoutPolicy>();
    measured->Prepare(tall, tall, container);
    measured->Layout(tall, tall, container);

    EXPECT_EQ(LayoutInfo::NullObject, view->layout.Find(boxes[250]));
    EXPECT_EQ(tall->InfoFor(boxes[250])->Frame(), Frame(boxes[250]));
    EXPECT_DOUBLE_EQ(tall->InfoFor(boxes.back())->Frame().Bottom(), view->BoundingBox().Bottom());

    double const top = Frame(boxes[280]).Top();
    view->layout.Clear();
    view->portRect = SRect(0, top - 100, 1000, top + 500);
    Pass(container);
    EXPECT_EQ(LayoutInfo::NullObject, view->layout.Find(boxes[100]));
    LayoutInfo const* above = view->layout.Find(second);
    ASSERT_TRUE(above->IsValid());
    EXPECT_TRUE(above->Visible());
    EXPECT_TRUE(above->Expanded());
    EXPECT_EQ(tall->InfoFor(boxes[280])->Frame(), Frame(boxes[280]));
}

}  // namespace
}  // namespace weft
