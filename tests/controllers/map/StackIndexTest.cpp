#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "controllers/StackIndex.h"
#include "model/nodes/Node.h"
#include "tests/model/nodes/NodesFixture.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"

namespace weft {
namespace {

// A container of notes, some with children, of which only some have records, as an outline
// keeps them near where it shows; the records of notes elsewhere are no descendants.
class StackIndexTest : public test::DocumentTest {
protected:
    StackIndexTest() {
        // Each after the one before: a note made without an elder comes first.
        for (int i = 0; i < 6; ++i) notes.push_back(Node::Create("note", container, notes.empty() ? nullptr : notes.back()));
        notes.push_back(Node::Create("child", notes[2]));
        notes.push_back(Node::Create("grandchild", notes[6]));
    }
    LayoutInfo* Keep(Node* note) {
        LayoutInfo* record = layout.CreateFor(note);
        record->SetFrame(SRect(0, 0, 100, 20));
        return record;
    }
    std::vector<LayoutInfo*> Near(std::vector<LayoutInfo*> const& others = {}) {
        std::vector<LayoutInfo*> found;
        for (StackIndex::Placed const& placed : index.Near(layout, container, SRect(0, 0, 50, 50), others))
            found.push_back(placed.record);
        return found;
    }

    Node* container = Node::Create("container", document->Root());
    Node* elsewhere = Node::Create("elsewhere", document->Root());
    std::vector<Node*> notes;
    LayoutMap layout;
    StackIndex index;
};

TEST_F(StackIndexTest, EveryKeptRecordOfTheTopsDescendantsIsFoundInDocumentOrder) {
    struct Case {
        char const* name;
        std::vector<int> kept;
        bool container;
        bool elsewhere;
        std::vector<int> expected;
    } const cases[] = {
        {"the first rows", {0, 1, 2}, false, false, {0, 1, 2}},
        {"with the top's own", {0, 1}, true, false, {0, 1}},
        {"down to a grandchild below later notes", {1, 7, 3}, true, false, {1, 6, 7, 3}},
        {"the last note", {5}, true, true, {5}},
        {"with a note elsewhere", {2, 7}, false, true, {2, 6, 7}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        layout.Clear();
        std::vector<LayoutInfo*> expected;
        for (int i : c.kept) Keep(notes[i]);
        // A kept grandchild's father is kept with it, as a view keeps the lines to it.
        if (std::find(c.kept.begin(), c.kept.end(), 7) != c.kept.end()) Keep(notes[6]);
        if (c.container) Keep(container);
        if (c.elsewhere) Keep(elsewhere);
        for (int i : c.expected) expected.push_back(layout.Find(notes[i]));
        EXPECT_EQ(expected, Near());
    }
}

// Many notes spread over a plane, as a map's are, of which a view keeps records only for those
// near where it has shown: as the view goes further, records of notes anywhere in the stack are
// added to those kept.
class GrowingStackTest : public test::DocumentTest {
public:
    GrowingStackTest() {
        for (int i = 0; i < 40; ++i)
            notes.push_back(Node::Create("note", container, notes.empty() ? nullptr : notes.back()));
        // Children follow their parents in the stack; a grandchild follows its father.
        children.push_back(Node::Create("child", notes[10]));
        children.push_back(Node::Create("child", notes[10], children.back()));
        children.push_back(Node::Create("grandchild", children[0]));
        children.push_back(Node::Create("child", notes[39]));
    }
    // The notes each lie at their own place, on a few rows, some over their neighbours, in an
    // order that is not the stack's.
    static SRect FrameOf(int i) {
        int const at = i * 29 % 40;
        return SRect(at % 8 * 70.0, at / 8 * 50.0, at % 8 * 70.0 + 100, at / 8 * 50.0 + 40);
    }
    void Keep(Node* note, SRect const& frame) { layout.CreateFor(note)->SetFrame(frame); }
    static std::vector<LayoutInfo*> Records(std::vector<StackIndex::Placed> const& placed) {
        std::vector<LayoutInfo*> records;
        for (StackIndex::Placed const& one : placed) records.push_back(one.record);
        return records;
    }

    Node* container = Node::Create("container", document->Root());
    Node* elsewhere = Node::Create("elsewhere", document->Root());
    std::vector<Node*> notes;
    std::vector<Node*> children;
    LayoutMap layout;
};

TEST_F(GrowingStackTest, AnIndexGivenMoreRecordsStacksThemAsOneMadeAfresh) {
    struct Case {
        char const* name;
        std::vector<int> kept;
        std::vector<int> added;
        // Children added, by their place in children, with their frames in their parent's.
        std::vector<int> addedChildren;
        bool addElsewhere;
        // A record added as large as a whole view.
        bool addLarge;
    } const cases[] = {
        {"after the last", {0, 1, 2, 3}, {20, 30, 33}, {}, false, false},
        {"before the first and between", {12, 20, 35}, {0, 5, 13, 19, 36}, {}, false, false},
        {"to a single one", {7}, {3, 4, 17}, {}, false, false},
        {"children after their parents", {10, 11, 39}, {9}, {0, 1, 2, 3}, false, false},
        {"far beyond the first", {0, 1}, {38, 39}, {3}, false, false},
        {"with a record elsewhere", {6, 7}, {8, 25}, {}, true, false},
        {"with one looked at everywhere", {16, 17, 18}, {2, 30}, {}, false, true},
    };
    SRect const rects[] = {SRect(0, 0, 600, 300), SRect(100, 80, 260, 170), SRect(-500, -500, 2000, 2000),
                           SRect(400, 200, 420, 210), SRect(5000, 5000, 5100, 5100)};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        layout.Clear();
        for (int i : c.kept) Keep(notes[i], FrameOf(i));
        StackIndex grown;
        std::vector<std::uint32_t> slotsBefore;
        for (StackIndex::Placed const& placed : grown.Near(layout, container, rects[2], {}))
            slotsBefore.push_back(placed.slot);
        for (int i : c.added) Keep(notes[i], FrameOf(i));
        for (int i : c.addedChildren) Keep(children[i], SRect(5 + i, 5, 20 + i, 15));
        if (c.addElsewhere) Keep(elsewhere, FrameOf(1));
        if (c.addLarge) Keep(notes[22], SRect(0, 0, 3000, 2000));
        for (SRect const& rect : rects) {
            StackIndex afresh;
            std::vector<StackIndex::Placed> const expected = afresh.Near(layout, container, rect, {});
            EXPECT_EQ(Records(expected), Records(grown.Near(layout, container, rect, {})));
        }
        EXPECT_EQ(grown.Builds(), 1u) << "the records added are added to the index made before";
        // The records kept keep their slots: what was kept by slot still holds.
        std::vector<std::uint32_t> slotsAfter;
        for (StackIndex::Placed const& placed : grown.Near(layout, container, rects[2], {}))
            if (std::find(c.kept.begin(), c.kept.end(), static_cast<int>(std::find(notes.begin(), notes.end(),
                                                                                   placed.record->GetNode()) -
                                                                         notes.begin())) != c.kept.end())
                slotsAfter.push_back(placed.slot);
        EXPECT_EQ(slotsBefore, slotsAfter);
    }
}

TEST_F(GrowingStackTest, AnIndexIsMadeAgainWhenMoreThanRecordsWereAdded) {
    struct Case {
        char const* name;
        std::function<void(GrowingStackTest&)> change;
    } const cases[] = {
        {"a kept record moved", [](GrowingStackTest& t) { t.layout.Find(t.notes[3])->SetFrame(SRect(400, 0, 500, 40)); }},
        {"a kept record taken away", [](GrowingStackTest& t) { t.layout.Remove(t.notes[12]); }},
        {"a note made first in the stack",
         [](GrowingStackTest& t) { t.Keep(Node::Create("first", t.container), FrameOf(0)); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        layout.Clear();
        for (int i : {3, 12, 20, 30}) Keep(notes[i], FrameOf(i));
        StackIndex index;
        index.Near(layout, container, SRect(0, 0, 600, 300), {});
        Keep(notes[25], FrameOf(25));
        c.change(*this);
        StackIndex afresh;
        for (SRect const& rect : {SRect(0, 0, 600, 300), SRect(350, 0, 600, 100)})
            EXPECT_EQ(Records(afresh.Near(layout, container, rect, {})), Records(index.Near(layout, container, rect, {})));
        EXPECT_EQ(index.Builds(), 2u);
    }
}

}  // namespace
}  // namespace weft
