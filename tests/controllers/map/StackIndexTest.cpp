#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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

TEST_F(StackIndexTest, AnIndexMadeInSlicesAnswersAsOneMadeAtOnceAndARecordMadeMeanwhileStartsItAgain) {
    // Enough notes that a slice looks at some of them only, their frames spread around.
    for (int i = 0; i < 500; ++i) {
        notes.push_back(Node::Create("many", container, notes[5]));
        double const x = 100 + (i * 37) % 1000, y = 100 + (i * 53) % 1000;
        layout.CreateFor(notes.back())->SetFrame(SRect(x, y, x + 100, y + 20));
    }
    Keep(notes[1]);
    auto const past = std::chrono::steady_clock::time_point::min();
    int slices = 1;
    for (; !index.Prepare(layout, container, past); ++slices)
        // Before the walk's place, which it passed already.
        if (slices == 2) Keep(notes[3]);
    EXPECT_GT(slices, 3);
    ASSERT_TRUE(index.Current(layout, container));

    StackIndex atOnce;
    for (SRect const rect : {SRect(0, 0, 50, 50), SRect(200, 300, 700, 500), SRect(-10, -10, 2000, 2000)}) {
        std::vector<StackIndex::Placed> const sliced = index.Near(layout, container, rect, {});
        std::vector<StackIndex::Placed> const whole = atOnce.Near(layout, container, rect, {});
        ASSERT_EQ(whole.size(), sliced.size());
        for (std::size_t at = 0; at < whole.size(); ++at) {
            EXPECT_EQ(whole[at].record, sliced[at].record);
            EXPECT_EQ(whole[at].rank, sliced[at].rank);
        }
    }
    EXPECT_EQ(std::vector<LayoutInfo*>({layout.Find(notes[1]), layout.Find(notes[3])}), Near());
    // Asked after it was made ahead, the index is not made again.
    EXPECT_EQ(1u, index.Builds());
}

}  // namespace
}  // namespace weft
