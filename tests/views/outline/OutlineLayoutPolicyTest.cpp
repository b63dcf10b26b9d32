/*
 * Checks how the outline layout turns a tree of notes into numbered, indented rows, and how it
 * treats rows too far from the view to be measured. A pass runs Prepare, Layout and Finish against
 * a fake view, and the tests then read depth, row number and frame from the view's records.
 * Records stay in the view between passes, so a row expanded after one pass shows its children in
 * the next. The tests of far rows compare the view with a second one, tall enough to have every
 * row measured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeName.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/outline/VeskaOutlineLayoutPolicy.h"

namespace weft {
namespace {

// Keeps the last selection it was given, so that a test can read what SelectAll picked.
class SelectingView : public test::FakeMapView {
public:
    void ClearSelection() override { selected = NodeVector(); }
    void SetSelection(NodeVector const& notes) override { selected = notes; }
    NodeVector selected;
};

class OutlineLayoutPolicyTest : public test::DrawingNotes {
protected:
    // Rows keep 10 clear on either side, so a top-level row in this view runs from 10 to 390.
    OutlineLayoutPolicyTest() { view->portRect = SRect(0, 0, 400, 300); }

    // Runs one whole pass, over the root when no container is given. The view's parent is set
    // first so that the view and the policy agree on the container. Records from an earlier pass
    // are kept unless the test clears them.
    void Layout(Node* container = nullptr) {
        if (container == nullptr) container = document->Root();
        view->parent = container;
        policy->Prepare(view, view, container);
        policy->Layout(view, view, container);
        policy->Finish(view, view, container);
    }
    // Asking can itself make and place the record of a far row, so a test that wants to know
    // whether a record exists must use the layout map's Find instead.
    LayoutInfo* Record(Node* note) { return view->InfoFor(note); }
    // Depth and row of each shown note, "-" for a note without a shown row.
    std::string Rows(std::initializer_list<Node*> notes) {
        // Each entry ends in a space, the last one too, and so do the expected strings.
        std::string text;
        for (Node* note : notes) {
            LayoutInfo* record = Record(note);
            if (!record->IsValid() || !record->Visible())
                text += "- ";
            else
                text += std::to_string(record->XPos()) + ":" + std::to_string(record->YPos()) + " ";
        }
        return text;
    }

    std::shared_ptr<SelectingView> view = std::make_shared<SelectingView>();
    std::shared_ptr<VeskaOutlineLayoutPolicy> policy = std::make_shared<VeskaOutlineLayoutPolicy>();
};

// Without a row for the root, its children start at depth 0 and row 0. When a is the container it
// takes row 0 itself and its children follow at depth 1, although nobody expanded a.
TEST_F(OutlineLayoutPolicyTest, TheRootHasNoRowAndAnyOtherContainerIsRowZero) {
    Node* a = Make("a");
    Node* a1 = Make("a1", a);
    Node* a2 = Make("a2", a);
    Node* b = Make("b");
    Layout();
    EXPECT_FALSE(Record(document->Root())->Visible());
    EXPECT_EQ("0:0 - - 0:1 ", Rows({a, a1, a2, b}));

    // Another container, shown afresh; its siblings lie outside its outline.
    view->layout.Clear();
    Layout(a);
    EXPECT_EQ("0:0 1:1 1:2 - ", Rows({a, a1, a2, b}));
}

TEST_F(OutlineLayoutPolicyTest, CollapsedSubtreesAndAdornmentsGetNoRowsAndRowsStayGapFree) {
    Node* a = Make("a");
    Node* a1 = Make("a1", a);
    Node* a11 = Make("a11", a1);
    Node* b = Make("b");
    Node* b1 = Make("b1", b);
    Node* c = Make("c");
    NodeMaker(document.get()).MakeAdornment("adornment", document->Root(), nullptr);
    Layout();
    EXPECT_EQ("0:0 - - 0:1 - 0:2 ", Rows({a, a1, a11, b, b1, c}));

    // The expanded state lives in the records, so it is set between two passes. The second pass
    // puts a1 at row 1, which moves b from 1 to 2 and c from 2 to 4. a11 stays hidden because a1
    // is still collapsed.
    Record(a)->SetExpanded(true);
    Record(b)->SetExpanded(true);
    Layout();
    EXPECT_EQ("0:0 1:1 - 0:2 1:3 0:4 ", Rows({a, a1, a11, b, b1, c}));
    // Shown rows follow each other down the view, indented by depth.
    EXPECT_LT(Record(a)->Frame().Bottom(), Record(a1)->Frame().Top() + 1);
    EXPECT_DOUBLE_EQ(Record(a)->Frame().Left() + policy->Indent(), Record(a1)->Frame().Left());

    policy->SelectAll();
    // Five rows are shown; the adornment would make a sixth if it were selected.
    EXPECT_EQ(5u, view->selected.size());
    EXPECT_FALSE(view->selected.Has(a11));
}

// Prepare alone is enough to give a row its frame, as high as the default text size of 11. A text
// size of 5 would give a row of 5, which the lower limit raises to 8.
TEST_F(OutlineLayoutPolicyTest, RowsAreAsHighAsTheirTextSizeAndNeverBelowEight) {
    Node* a = Make("a");
    Make("b");
    policy->Prepare(view, view, document->Root());
    EXPECT_DOUBLE_EQ(11, Record(a)->Frame().Height());
    EXPECT_DOUBLE_EQ(11, Record(a)->TextSize());
    EXPECT_EQ(SRect(10, 0, 390, 11), Record(a)->Frame());
    policy->Layout(view, view, document->Root());
    EXPECT_DOUBLE_EQ(22, policy->Indent());

    policy->SetTextSize(5);
    policy->Prepare(view, view, document->Root());
    EXPECT_DOUBLE_EQ(8, Record(a)->Frame().Height());
}

TEST_F(OutlineLayoutPolicyTest, ARowTooNarrowForItsIndentKeepsFiftyPointsPastIt) {
    view->portRect = SRect(0, 0, 100, 300);
    Node* a = Make("a");
    Node* a1 = Make("a1", a);
    Node* a11 = Make("a11", a1);
    Layout();
    Record(a)->SetExpanded(true);
    Record(a1)->SetExpanded(true);
    Layout();
    // Depth 2 at an indent of 22 is 44 in: 80 - 44 is too little, 44 + 50 it gets.
    EXPECT_DOUBLE_EQ(94, Record(a11)->Frame().Width());
    // The left is the margin of 10 plus the indent of 44. With its width of 94 the row ends at
    // 148, beyond the right edge of the view at 100.
    EXPECT_DOUBLE_EQ(54, Record(a11)->Frame().Left());
}

// Without a page height the offset comes back as it was and the frame stays put. With pages of
// 100, a row 15 high at 95 would end at 110 and cross the page, so it moves to 100. At 80 it ends
// at 95 and stays.
TEST_F(OutlineLayoutPolicyTest, APageHeightMovesARowThatWouldCrossAPageDown) {
    Node* a = Make("a");
    Layout();
    LayoutInfo* record = Record(a);
    record->SetVisible(false);
    record->SetFrame(SRect(10, 0, 200, 15));
    EXPECT_DOUBLE_EQ(95, policy->AdjustOneNote(record, 95));
    EXPECT_DOUBLE_EQ(0, record->Frame().Top());

    policy->SetPageHeight(100);
    EXPECT_DOUBLE_EQ(100, policy->AdjustOneNote(record, 95));
    EXPECT_EQ(SRect(10, 100, 200, 115), record->Frame());
    // The call before moved the frame, so it is put back to the top for the next offset.
    record->SetFrame(SRect(10, 0, 200, 15));
    EXPECT_DOUBLE_EQ(80, policy->AdjustOneNote(record, 80));
}

// Rows far from the view are not measured in a pass; a scroll that reaches one measures it then.
TEST_F(OutlineLayoutPolicyTest, ARowRenamedOutOfViewShowsItsNewTitleWhenScrolledIntoView) {
    // Rows are at least 8 high, so row 150 starts at 1200 or lower, far outside a view 300 high.
    std::vector<Node*> notes;
    for (int i = 0; i < 200; ++i) notes.push_back(Make("Note " + std::to_string(i)));
    Node* renamed = notes[150];
    Node* below = notes[151];
    Layout();
    // Forty times 15 characters make a title of 600, which needs several lines at this width.
    std::string longTitle;
    for (int i = 0; i < 40; ++i) longTitle += "wrapping words ";
    renamed->SetName(longTitle);
    Layout();

    // Every row measured, as in a view tall enough to hold them all.
    auto tall = std::make_shared<SelectingView>();
    tall->portRect = SRect(0, 0, 400, 100000);
    tall->parent = document->Root();
    // A policy of its own, so that measuring the tall view leaves the state of the tested policy
    // alone.
    auto measured = std::make_shared<VeskaOutlineLayoutPolicy>();
    measured->Prepare(tall, tall, document->Root());
    measured->Layout(tall, tall, document->Root());
    SRect const wrapped = tall->InfoFor(renamed)->Frame();
    // Guards the test itself: unless the long title really wraps, the comparison below would prove
    // nothing.
    ASSERT_GT(wrapped.Height(), 2 * Record(notes[0])->Frame().Height());
    EXPECT_LT(Record(renamed)->Frame().Height(), wrapped.Height());

    double const top = Record(renamed)->Frame().Top();
    // The view starts 100 above the row and ends 200 below its top, so the row lies well inside.
    // ViewWasResized then measures it without a new pass and answers false, yet the row's frame
    // changes.
    view->portRect = SRect(0, top - 100, 400, top + 200);
    EXPECT_FALSE(policy->ViewWasResized());
    EXPECT_EQ(wrapped, Record(renamed)->Frame());
    // The rows below must move down by the height the renamed row gained, as far as the last one.
    EXPECT_EQ(tall->InfoFor(below)->Frame(), Record(below)->Frame());
    EXPECT_EQ(tall->InfoFor(notes.back())->Frame(), Record(notes.back())->Frame());
}

// Content 100 high in a view of 300 is stretched to the view, 1 short of its bottom. Content that
// ends at 510 is longer than the view, so it keeps its top and gets 300 / 2 = 150 more, which
// makes 660. The width is the view's in both cases.
TEST_F(OutlineLayoutPolicyTest, ContentFillsTheViewAndLongContentGetsHalfAViewBelow) {
    EXPECT_EQ(SRect(0, 0, 400, 299), policy->AdjustMargins(SRect(0, 10, 200, 110), SRect(0, 0, 400, 300)));
    EXPECT_EQ(SRect(0, 10, 400, 660), policy->AdjustMargins(SRect(0, 10, 200, 510), SRect(0, 0, 400, 300)));
}

// Only 2 points are left for the title here. Wrapped at that width it would make an enormously
// high row, so it is measured as a single line, plus 1.
TEST_F(OutlineLayoutPolicyTest, ATooNarrowViewMeasuresEveryTitleAsOneLine) {
    view->portRect = SRect(0, 0, 100, 300);
    Node* a = Make("a title long enough to need several lines in any view of a normal width");
    Layout();
    LayoutInfo* record = Record(a);
    double const line = policy->SingleLineHeight(record);
    EXPECT_GT(line, 0);
    SRect const title = policy->TitleRect(record, record->Frame());
    EXPECT_DOUBLE_EQ(line + 1, title.Height());
    EXPECT_DOUBLE_EQ(2, title.Width());
}

// The name column pulls the right edge of the title in from the row's own 390 to 250. Taking the
// columns from the original afterwards gives the title its 390 back and leaves the clone's column
// in place.
TEST_F(OutlineLayoutPolicyTest, NameColumnLimitsTheTitleAndACloneKeepsItsOwnColumns) {
    Node* a = Make("a");
    Layout();
    ColumnLayout columns("_(250);Width(100;2)");
    policy->WithColumnLayout(&columns);
    EXPECT_TRUE(policy->HasColumns());
    EXPECT_EQ(1, policy->ColumnCount());
    EXPECT_DOUBLE_EQ(250, policy->TextRect(Record(a), SRect(10, 0, 390, 11)).Right());
    auto clone = policy->Clone();
    policy->WithColumnLayout(nullptr);
    EXPECT_FALSE(policy->HasColumns());
    EXPECT_EQ(1, clone->ColumnCount());
    EXPECT_DOUBLE_EQ(390, policy->TextRect(Record(a), SRect(10, 0, 390, 11)).Right());
}


// Rows far from the view get no record in a pass. A far note asked for gets its record then, where
// a view tall enough to measure every row puts it: scrolling to it, selecting it or stepping to it
// with the keyboard finds it there.
class FarRowsTest : public OutlineLayoutPolicyTest {
protected:
    // Note 200 is collapsed at first, so its children take no rows. Once it is expanded, the notes
    // after it move down by three.
    FarRowsTest() {
        for (int i = 0; i < 300; ++i) notes.push_back(Make("Note " + std::to_string(i)));
        parent = notes[200];
        for (int i = 0; i < 3; ++i) children.push_back(Make("Child " + std::to_string(i), parent));
    }
    // The same document laid out in a view that measures every row.
    LayoutInfo* Measured(Node* note) {
        // The tall view is laid out on the first call and kept. Later changes to the document or
        // to expandedInTall do not reach it, so a test must make them before it first asks.
        if (!tall) {
            tall = std::make_shared<SelectingView>();
            tall->portRect = SRect(0, 0, 400, 100000);
            tall->parent = document->Root();
            // The parent's record is made ahead of the pass, so a single pass already sees whether
            // it is expanded.
            tall->layout.CreateFor(parent)->SetExpanded(expandedInTall);
            auto measuring = std::make_shared<VeskaOutlineLayoutPolicy>();
            measuring->Prepare(tall, tall, document->Root());
            measuring->Layout(tall, tall, document->Root());
            tallPolicy = measuring;
        }
        return tall->InfoFor(note);
    }

    std::vector<Node*> notes;
    std::vector<Node*> children;
    Node* parent = nullptr;
    bool expandedInTall = false;
    std::shared_ptr<SelectingView> tall;
    std::shared_ptr<VeskaOutlineLayoutPolicy> tallPolicy;
};

// The view has few records, yet its content must reach as far down as if every row had been
// measured.
TEST_F(FarRowsTest, APassMakesRecordsOnlyNearTheViewAndTheContentHoldsEveryRow) {
    Layout();
    EXPECT_LT(view->layout.GetCount(), 100);
    // Find looks without making anything; InfoFor would create the very record that is meant to be
    // absent.
    EXPECT_EQ(view->layout.Find(notes[250]), LayoutInfo::NullObject);
    EXPECT_DOUBLE_EQ(Measured(notes.back())->Frame().Bottom(), view->BoundingBox().Bottom());
    ASSERT_FALSE(view->framed.empty());
    EXPECT_GT(view->framed.back().first.Height(), Measured(notes.back())->Frame().Bottom());
}

// A child of the collapsed parent gets a valid record too, but one that is not visible.
TEST_F(FarRowsTest, AFarNoteAskedForGetsItsRecordWhereAMeasuredLayoutPutsIt) {
    Layout();
    struct Case {
        Node* note;
        bool visible;
    };
    for (Case const& c : {Case{notes[150], true}, Case{notes.back(), true}, Case{children[1], false}}) {
        SCOPED_TRACE(NodeName(c.note).Name());
        LayoutInfo* record = Record(c.note);
        ASSERT_TRUE(record->IsValid());
        EXPECT_EQ(c.visible, record->Visible());
        // A hidden note has no row, so there is no place to compare.
        if (!c.visible) continue;
        EXPECT_TRUE(record->InUse());
        EXPECT_EQ(Measured(c.note)->YPos(), record->YPos());
        EXPECT_EQ(Measured(c.note)->Frame(), record->Frame());
    }
}

TEST_F(FarRowsTest, AFarRowExpandedThenScrolledToShowsItsChildrenInPlace) {
    Layout();
    // The parent is far from the view, so asking for its record is what makes a place to keep the
    // expanded state. The next pass must count the three children though it does not reach them.
    Record(parent)->SetExpanded(true);
    Layout();
    // Set before the first call of Measured, which builds the tall view once.
    expandedInTall = true;
    double const top = Record(children[2])->Frame().Top();
    view->portRect = SRect(0, top - 100, 400, top + 200);
    EXPECT_FALSE(policy->ViewWasResized());
    // Note 201 and the last note come after the children, so they show whether the rows below
    // moved down by three.
    for (Node* note : {parent, children[0], children[2], notes[201], notes.back()}) {
        SCOPED_TRACE(NodeName(note).Name());
        EXPECT_TRUE(Record(note)->Visible());
        EXPECT_EQ(Measured(note)->Frame(), Record(note)->Frame());
        EXPECT_EQ(Measured(note)->XPos(), Record(note)->XPos());
    }
}

TEST_F(FarRowsTest, KeyboardStepsAndSelectAllReachRowsWithoutRecords) {
    Layout();
    // Row 60 has to be asked for; from there on each step starts from the record the last step
    // returned.
    LayoutInfo* last = Record(notes[60]);
    for (int i = 61; i < 260; ++i) {
        // The step from note 200 must lead to 201, passing over the children of the collapsed
        // parent. A wrong note ends the test at once, since the following steps would start from
        // it.
        last = view->layout.NextInOutline(last, document->Root());
        ASSERT_EQ(notes[static_cast<std::size_t>(i)], last->GetNode());
    }
    EXPECT_EQ(notes[258], view->layout.PreviousInOutline(Record(notes[259]), document->Root())->GetNode());

    policy->SelectAll();
    // Every top-level note is selected, with or without a record, and the hidden children are not.
    EXPECT_EQ(notes.size(), view->selected.size());
    EXPECT_FALSE(view->selected.Has(children[0]));
}


// The item manager asks for the records of a row's neighbours as it installs the row's item, while
// the pass still places rows: a neighbour it has passed, or not reached yet, ends up shown in
// place, and a row shown before is presented again rather than faded in.
class NeighbourAskingView : public SelectingView {
public:
    // The neighbours are asked for before the row itself is installed, so the requests arrive in
    // the middle of the pass. A brother may be missing at either end of the list and is then left
    // out.
    void InstallViewIfVisible(LayoutInfo* record) override {
        for (Node const* neighbour : {record->Brother(), record->ElderBrother(), record->EldestBrother()})
            if (neighbour != nullptr) InfoFor(neighbour);
        SelectingView::InstallViewIfVisible(record);
    }
};

TEST_F(FarRowsTest, RowsAskedForWhileAPassPlacesThemEndUpShownInPlace) {
    auto asking = std::make_shared<NeighbourAskingView>();
    // A view that starts at 3000 has rows above it that the pass has already gone by when the
    // requests come.
    asking->portRect = SRect(0, 3000, 400, 3300);
    asking->parent = document->Root();
    policy->Prepare(asking, asking, document->Root());
    policy->Layout(asking, asking, document->Root());
    for (Node* note : {notes[0], notes[170], notes[171], notes[190]}) {
        SCOPED_TRACE(NodeName(note).Name());
        LayoutInfo* record = asking->InfoFor(note);
        EXPECT_TRUE(record->Visible());
        // The record must count as shown before, or the row would be faded in instead of presented
        // again.
        EXPECT_TRUE(record->WasVisible());
        EXPECT_EQ(Measured(note)->YPos(), record->YPos());
        EXPECT_DOUBLE_EQ(Measured(note)->Frame().Top(), record->Frame().Top());
    }
}

}  // namespace
}  // namespace weft
