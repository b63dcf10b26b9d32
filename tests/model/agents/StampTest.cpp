/*
 * Covers stamps, which run an action on notes, and the ordered list that holds them. A recording
 * progress object turns each report into a string, so the order of reports can be compared whole.
 * The list tests check moving, looking up by name or index, and storing the list with a document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/attributes/AttributeInfo.h"
#include "model/changes/ChangeBits.h"
#include "model/collections/NodeVector.h"
#include "model/changes/StChanges.h"
#include "model/agents/StampList.h"
#include "tests/model/agents/AgentNotes.h"

namespace weft::test {
namespace {

class RecordingProgress : public StampProgress {
public:
    void SetMax(int max) override { calls.push_back("max " + std::to_string(max)); }
    void Update(std::string const& label, int value) override {
        calls.push_back(label + " " + std::to_string(value));
    }
    void Show() override { calls.push_back("show"); }
    void Hide() override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

using StampTest = AgentNotes;

TEST_F(StampTest, ApplyingRunsTheActionAndReportsEveryNoteChanged) {
    Node* a = Append("a");
    Node* b = Append("b");
    NodeVector notes;
    notes.Add(a);
    notes.Add(b);
    RecordingProgress progress;
    {
        StChanges batch(document.get());
        Stamp("redden", "$Color=\"red\"").ApplyTo(notes, progress);
        Stamp("nothing", "").ApplyTo(b);
        // Both bits must be set; masking ignores other pending changes. The batch is still open
        // here.
        EXPECT_EQ(document->PendingChanges(b) & (ChangedNode | ChangedShape), ChangedNode | ChangedShape);
    }
    EXPECT_EQ(a->GetString("Color"), "red");
    EXPECT_EQ(b->GetString("Color"), "red");
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"max 2", "redden 0", "show", "redden 1", "redden 2", "hide"}));
    RecordingProgress unused;
    // With no notes, progress hears nothing, not even a maximum or a hide.
    Stamp("redden", "$Color=\"red\"").ApplyTo(NodeVector(), unused);
    EXPECT_TRUE(unused.calls.empty());
}

TEST_F(StampTest, MovesPutTheStampBeforeTheTargetRow) {
    struct Case {
        int from, to;
        char const* order;
    };
    // The target row is counted before the stamp is taken out: moving A from 0 to 2 puts it before
    // C, giving BAC, and row 3 means the end. A row outside the list leaves the order alone.
    for (Case move : {Case{0, 2, "BAC"}, Case{2, 0, "CAB"}, Case{0, 3, "BCA"}, Case{1, 1, "ABC"},
                      Case{3, 0, "ABC"}, Case{0, 4, "ABC"}, Case{-1, 0, "ABC"}}) {
        StampList list;
        for (char const* name : {"A", "B", "C"}) list.Add(Stamp(name, "x"));
        list.Move(move.from, move.to);
        std::string order;
        list.Apply([&order](Stamp const& stamp) { order += stamp.GetName(); });
        EXPECT_EQ(order, move.order) << move.from << " to " << move.to;
    }
}

TEST_F(StampTest, ListsFindTheFirstOfANameAndTheNullListStaysEmpty) {
    StampList list;
    list.Add(Stamp("same", "first"));
    list.Add(Stamp("same", "second"));
    EXPECT_EQ(list.Get("same").GetAction(), "first");
    EXPECT_EQ(list.Get(5).GetName(), "");
    EXPECT_TRUE(Stamp(Stamp::kPlaceholderName, "x").Invalid());
    EXPECT_FALSE(list.Get(0).Invalid());
    // The shared null list drops what is added, so one caller cannot change it for the others.
    StampList::NoStamps().Add(Stamp("a", "b"));
    EXPECT_EQ(StampList::NoStamps().size(), 0);
    EXPECT_EQ(AttributeInfo(static_cast<Hypertext*>(nullptr)).GetStamps().size(), 0);
    AttributeInfo(document.get()).SetStamps(list);
    // A fresh AttributeInfo finds the stamps, so they are kept with the document and not in the
    // temporary object.
    EXPECT_EQ(AttributeInfo(document.get()).GetStamp("same").GetAction(), "first");
}

}  // namespace
}  // namespace weft::test
