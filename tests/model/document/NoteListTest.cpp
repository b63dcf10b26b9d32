/*
 * Builds small lists of notes and checks what the list, set, name-order and identity types answer,
 * with an eye to empty lists, null notes, ties and values that differ. The list tests share a
 * fixture of three sibling notes; a test sets attributes on them, wraps them in a list and
 * compares the answer with a literal one. The identity tests instead drive a clock and a counter
 * that belong to the whole process, so their fixture resets both afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "foundation/text/PString.h"
#include "model/collections/ConstNodeVector.h"
#include "model/nodes/NodeID.h"
#include "model/collections/NodeNameComparator.h"
#include "model/collections/NodeSet.h"
#include "model/collections/NodeVector.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

// Each note is created after the one before, so once the outline is numbered its order is A, B, C.
// Tests of ties rely on that.
class NoteLists : public test::DocumentTest {
protected:
    NoteLists() {
        a = Node::Create("A", document->Root());
        b = Node::Create("B", document->Root(), a);
        c = Node::Create("C", document->Root(), b);
    }

    NodeVector List(std::vector<Node*> notes) { return NodeVector(std::move(notes)); }

    Node* a;
    Node* b;
    Node* c;
};

TEST_F(NoteLists, PlainListOperations) {
    NodeVector list = List({b});
    // Append skips notes already held and repeats within its argument: b plus a, b, a gives b, a.
    EXPECT_EQ(list.Append(List({a, b, a})), List({b, a}));
    list.Insert(c);
    EXPECT_EQ(list, List({c, b, a}));
    list.Add(c);
    list.Remove(c);
    EXPECT_EQ(list, List({b, a}));
    EXPECT_EQ(list.reverse(), List({a, b}));
    // reverse has changed the list itself: b stood at 0 before it.
    EXPECT_EQ(list.IndexOf(b), 1);
    EXPECT_EQ(list.IndexOf(c), -1);
    EXPECT_THROW(list.at(-1), std::out_of_range);
    EXPECT_THROW(list.at(list.size()), std::out_of_range);
    EXPECT_EQ(NodeVector().First(), nullptr);
    EXPECT_EQ(NodeVector().Random(), nullptr);
    EXPECT_TRUE(List({a, b, c}).HasNode(List({a, b, c}).Random()));
    // The cast picks the constructor that takes one note. A null note gives an empty list, not a
    // list holding null.
    EXPECT_TRUE(NodeVector(static_cast<Node*>(nullptr)).empty());
}

// Values count by their whole part only, so notes whose parts agree keep no defined order.
TEST_F(NoteLists, SortingByAnAttributeComparesWholeParts) {
    Node* d = Node::Create("D", document->Root(), c);
    // The whole parts are 1, 1, 0 and 0: -0.5 is cut towards zero, so d ties with c instead of
    // sorting below it.
    a->SetDouble("Width", 1.7);
    b->SetDouble("Width", 1.2);
    c->SetDouble("Width", 0.9);
    d->SetDouble("Width", -0.5);
    NodeVector list = List({a, nullptr, b, c, d});
    list.SortByAttribute("Width");
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(NodeSet(List({list[1], list[2]})), NodeSet(List({c, d})));
    EXPECT_EQ(NodeSet(List({list[3], list[4]})), NodeSet(List({a, b})));
    NodeVector::AttributeComparator byWidth("Width");
    EXPECT_FALSE(byWidth(c, d));
    EXPECT_FALSE(byWidth(d, c));
    // 1e300 is far beyond a 64-bit integer and NaN has no whole part, yet both need a fixed place:
    // NaN ties with c's 0, and 1e300 comes after it.
    a->SetDouble("Width", 1e300);
    b->SetDouble("Width", std::nan(""));
    EXPECT_TRUE(byWidth(b, a));
    EXPECT_FALSE(byWidth(b, c));
    EXPECT_FALSE(byWidth(c, b));
}

TEST_F(NoteLists, SortingByOutlineOrderAndStreaming) {
    a->SetOutlineOrder(3);
    b->SetOutlineOrder(1);
    c->SetOutlineOrder(2);
    NodeVector list = List({a, b, c});
    list.SortByOutlineOrder();
    EXPECT_EQ(list, List({b, c, a}));
    std::ostringstream out;
    list.Stream(out, [](std::ostream& stream, Node* note) { stream << note->Name() << ';'; });
    EXPECT_EQ(out.str(), "B;C;A;");
}

TEST_F(NoteLists, CallbackQueries) {
    auto width = [](Node* note) { return static_cast<std::int64_t>(note->GetDouble("Width")); };
    a->SetDouble("Width", -20000);
    b->SetDouble("Width", -15000);
    // Largest starts from -9999 and Smallest from 9999, and an empty list returns that start. It
    // also bounds the answer: -15000 is the larger width here, yet -9999 comes back.
    EXPECT_EQ(List({a, b}).Largest(width), -9999);
    EXPECT_EQ(NodeVector().Largest(width), -9999);
    EXPECT_EQ(NodeVector().Smallest(width), 9999);
    EXPECT_EQ(List({a, b}).Smallest(width), -20000);
    EXPECT_TRUE(NodeVector().Every([](Node*) { return false; }));
    EXPECT_FALSE(NodeVector().Any([](Node*) { return true; }));
    EXPECT_EQ(List({a, b, c}).Collect([this](Node* note) { return note != b; }), List({a, c}));
}

TEST_F(NoteLists, SharedValuesOfAMultipleSelection) {
    // -1 answers for an empty list, for values that differ and for a real shared value of -1, so a
    // caller cannot tell these apart.
    EXPECT_EQ(NodeVector().SharedNumber("Width"), -1);
    a->SetDouble("Width", 3);
    b->SetDouble("Width", 4);
    EXPECT_EQ(List({a, b}).SharedNumber("Width"), -1);
    a->SetLong("Width", -1);
    b->SetLong("Width", -1);
    EXPECT_EQ(List({a, b}).SharedNumber("Width"), -1);

    a->SetDouble("Width", 2);
    b->SetDouble("Width", 2);
    c->SetDouble("Width", 5);
    // Values that differ give their mean: (2 + 2 + 5) / 3 = 3.
    EXPECT_EQ(List({a, b, c}).SharedDouble("Width"), 3);
    c->SetDouble("Width", 2);
    EXPECT_EQ(List({a, b, c}).SharedDouble("Width"), 2);

    a->SetBoolean("Checked", true);
    // 2 means mixed: a is checked while b still has its default.
    EXPECT_EQ(List({a, b}).SharedBoolean("Checked"), 2);
    EXPECT_EQ(List({a}).SharedBoolean("Checked"), 1);
    EXPECT_EQ(NodeVector().SharedBoolean("Checked"), 0);
    EXPECT_EQ(List({a}).SharedValue("Width"), "2");
    EXPECT_EQ(List({a, c}).SharedValue("Width"), "2");
    // Empty lists follow no single rule: the first two questions hold for them, the next two do
    // not.
    EXPECT_TRUE(NodeVector().HasImmediateValue("Width"));
    EXPECT_TRUE(NodeVector().AgentsAndContainers());
    EXPECT_FALSE(NodeVector().HasKeyAttribute("Width"));
    EXPECT_FALSE(NodeVector().OnlyAdornments());
}

TEST_F(NoteLists, DatesSkipNever) {
    EXPECT_TRUE(NodeVector().EarliestDate("Modified").IsNever());
    EXPECT_TRUE(List({a}).EarliestDate("LastFetched").IsNever());
    a->SetTime("LastFetched", STime(1000000));
    b->SetTime("LastFetched", STime(2000000));
    // c has no fetch date and stands first, so its Never must be passed over, not taken as the
    // starting value.
    EXPECT_EQ(List({c, b, a}).EarliestDate("LastFetched").SecondsSince1970(), 1000000);
    EXPECT_EQ(List({c, a, b}).LatestDate("LastFetched").SecondsSince1970(), 2000000);
}

TEST_F(NoteLists, NewestComesFirstAndNeverBeforeEveryDate) {
    // The tie at the end is settled by outline order, so the outline must be numbered first.
    document->UpdateOutlineOrder();
    a->SetTime("Created", STime(1000000));
    b->SetTime("Created", STime(1000120));
    c->SetTime("Created", STime(1000030));
    // Counted from a, b is 120 and c 30 seconds newer, hence b, c, a. A limit of 0, below 0 or
    // beyond the size gives the whole list.
    EXPECT_EQ(List({a, b, c}).Newest(0), List({b, c, a}));
    EXPECT_EQ(List({a, b, c}).Newest(10), List({b, c, a}));
    EXPECT_EQ(List({a, b, c}).Newest(-1), List({b, c, a}));
    EXPECT_EQ(List({a, b, c}).Newest(1), List({b}));
    EXPECT_EQ(NodeVector().Newest(2), NodeVector());
    // A date of Never puts a ahead of the dated notes, even though the list runs from newest to
    // oldest.
    a->SetTime("Created", STime::Never());
    EXPECT_EQ(List({c, b, a}).Newest(0), List({a, b, c}));
    a->SetTime("Modified", STime(5000));
    b->SetTime("Modified", STime(5000));
    c->SetTime("Modified", STime(4000));
    // Equal dates fall back on outline order, whichever order they are listed in.
    EXPECT_EQ(List({c, b, a}).MostRecentlyModified(0), List({a, b, c}));
}

// Within a minute the old date order had no defined answer and could crash the sort.
TEST_F(NoteLists, DatesWithinAMinuteStillSortWithoutFault) {
    std::vector<Node*> notes;
    for (int i = 0; i < 200; ++i) {
        Node* note = Node::Create("N", document->Root());
        // 37 and 90 share no factor, so the offsets visit all 90 seconds in scattered order (0,
        // 37, 74, 21) before repeating. 200 notes thus include equal dates as well as close ones.
        note->SetTime("Created", STime(1000000 + (i * 37) % 90));
        notes.push_back(note);
    }
    document->UpdateOutlineOrder();
    NodeVector newest = NodeVector(notes).Newest(0);
    ASSERT_EQ(newest.size(), 200);
    for (int i = 1; i < newest.size(); ++i)
        EXPECT_FALSE(newest[i]->GetDate("Created") > newest[i - 1]->GetDate("Created"));
}

TEST_F(NoteLists, NameOrdersCompareBytesAndFoldOnlyAscii) {
    a->SetName("apple");
    b->SetName("Banana");
    EXPECT_TRUE(NodeNameComparatorNoCase()(a, b));
    EXPECT_TRUE(NodeNameComparator()(b, a));
    struct Case {
        std::string left, right;
        int expected;
    };
    // Texts that fold alike fall back on their bytes, so Apple precedes apple. The accented pair
    // is not folded and differs in its second byte, 0x84 against 0xa4. Bytes count as unsigned, or
    // 0xc3 would sort before z.
    for (auto const& c : std::vector<Case>{{"Apple", "apple", -1},
                                           {"apple", "apple", 0},
                                           {"apple", "Banana", -1},
                                           {"\xc3\x84", "\xc3\xa4", -1},
                                           {"zebra", "\xc3\x84", -1}})
        EXPECT_EQ(NodeNameComparatorNoCase::Compare(c.left, c.right), c.expected) << c.left << " " << c.right;
    // This form takes the addresses of note pointers. Two nulls give 1, not 0, in the byte order;
    // in the folding order a note precedes null.
    Node* none = nullptr;
    EXPECT_EQ(NodeNameComparator().Compare(&none, &none, 0, 0), 1);
    EXPECT_EQ(NodeNameComparatorNoCase().Compare(&a, &none, 0, 0), -1);
    EXPECT_GT(NodeNameComparator().Compare(&a, &b, 0, 0), 0);
    EXPECT_LT(NodeNameComparatorNoCase().Compare(&a, &b, 0, 0), 0);
}

TEST_F(NoteLists, TitleListIndentsByOutlineDepth) {
    Node* first = Node::Create("First", a);
    Node* second = Node::Create("Second", a, first);
    // TitleList indents by this stored depth, one tab for each level below the first, so depth 2
    // gets one tab.
    a->SetLong("OutlineDepth", 1);
    first->SetLong("OutlineDepth", 2);
    second->SetLong("OutlineDepth", 2);
    EXPECT_EQ(List({a, first, second}).TitleList(), "A\r\tFirst\r\tSecond\r");
    EXPECT_EQ(NodeVector().TitleList(), "");
}

TEST_F(NoteLists, BulkChangesReachTheViewsOnce) {
    // Forget clears what the view has recorded, so the single Update below stands for all three
    // changes.
    view->Forget();
    List({a, b, c}).SetDouble("Width", 9);
    EXPECT_EQ(view->Refreshes(), std::vector<std::string>{"Update"});
    EXPECT_EQ(c->GetDouble("Width"), 9);
    List({a, b}).Remove("Width");
    EXPECT_EQ(a->GetDouble("Width"), 0);
    EXPECT_EQ(c->GetDouble("Width"), 9);
}

TEST_F(NoteLists, ValuesSplitSetItems) {
    a->Set("Tags", "red;blue");
    b->Set("Tags", "blue;green");
    EXPECT_EQ(List({a, b}).Values("Tags"), (std::set<std::string>{"blue", "green", "red"}));
    EXPECT_EQ(List({a, b, c}).Values("Width"), (std::set<std::string>{"0"}));
}

TEST_F(NoteLists, ACommonInheritedValueIsTheVerySameStoredValue) {
    Node* prototype = Node::Create("Prototype", document->Root());
    prototype->SetDouble("Width", 5);
    a->SetPrototype(prototype);
    b->SetPrototype(prototype);
    // The text starts filled to show that both outcomes overwrite it: success with the value,
    // failure with nothing.
    std::string text = "stale";
    EXPECT_TRUE(List({a, b}).GetCommonInheritedValueAsString("Width", text));
    EXPECT_EQ(text, "5");
    EXPECT_FALSE(List({a, b, c}).GetCommonInheritedValueAsString("Width", text));
    EXPECT_EQ(text, "");

    Node* twin = Node::Create("Twin", document->Root());
    // Twin also holds 5, but as its own stored value. a and c read equal numbers from different
    // places, so nothing is common.
    twin->SetDouble("Width", 5);
    c->SetPrototype(twin);
    EXPECT_FALSE(List({a, c}).GetCommonInheritedValueAsString("Width", text));
    EXPECT_FALSE(NodeVector().GetCommonInheritedValueAsString("Width", text));
}

TEST_F(NoteLists, SetsHoldEachNoteOnce) {
    NodeSet set(List({a, a}));
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(NodeVector(set), List({a}));
    EXPECT_FALSE(set.Add(a).second);
    EXPECT_EQ(set.Add(NodeSet(List({b}))).size(), 2u);
    EXPECT_TRUE(set.contains(b));
}

TEST(ConstNoteLists, CheckPositions) {
    ConstNodeVector list;
    // Unlike NodeVector's one-note constructor, AddItem keeps a null, so position 0 exists and 1
    // is the first refused.
    list.AddItem(nullptr);
    EXPECT_EQ(list.size(), 1);
    EXPECT_THROW(list.at(1), std::out_of_range);
    EXPECT_THROW(list.at(-1), std::out_of_range);
}

// Clock and counter are static, so a test's settings would carry over to later ones. The test
// clock must also go because it refers to a loop variable that has ended. The counter is left
// 100000 above the present time in seconds.
class Identities : public ::testing::Test {
protected:
    ~Identities() override {
        NodeID::SetClock(nullptr);
        NodeID::SetLastID(static_cast<std::uint32_t>(STime::Now().SecondsSince1970()) + 100000);
    }
};

TEST_F(Identities, FreshNumbersFollowTheClockAndTheCounter) {
    struct Case {
        std::uint32_t last;
        double clock;
        std::uint32_t given;
        std::uint32_t left;
    };
    // A counter ahead of the clock is used as it is: 1000 against 500 gives 1000. Otherwise the
    // clock plus one is given, so 2000 gives 2001 and a tie at 1000 gives 1001. The counter then
    // stands one past that number.
    for (Case c :
         std::vector<Case>{{1000, 500, 1000, 1001}, {1000, 2000, 2001, 2002}, {1000, 1000, 1001, 1002}}) {
        NodeID::SetLastID(c.last);
        NodeID::SetClock([&c] { return c.clock; });
        NodeID id(static_cast<Hypertext const*>(nullptr));
        EXPECT_EQ(id.GetID(), c.given) << c.last << " " << c.clock;
        EXPECT_EQ(NodeID::LastID(), c.left);
        EXPECT_EQ(id.GetCreator(), "system");
    }
}

// A stored identity keeps the counter above it, so a later fresh note never takes it.
TEST_F(Identities, StoredIdentitiesRaiseTheCounter) {
    NodeID::SetLastID(5000);
    NodeID(5000, std::string("me"));
    EXPECT_EQ(NodeID::LastID(), 5001u);
    NodeID(7000, std::string("me"));
    EXPECT_EQ(NodeID::LastID(), 7001u);
    NodeID(6000, std::string("me"));
    EXPECT_EQ(NodeID::LastID(), 7001u);
    NodeID(8000, PString("me").p_str());
    EXPECT_EQ(NodeID::LastID(), 8001u);
    // Counted through the 32-bit wrap, 10 lies 21 steps past 0xFFFFFFF5, so it moves the counter
    // to 11 although it is the smaller number.
    NodeID::SetLastID(0xFFFFFFF5u);
    NodeID(10, std::string("me"));
    EXPECT_EQ(NodeID::LastID(), 11u);
}

TEST_F(Identities, CompareOrdersByNumberThenCreator) {
    NodeID b(5, std::string("b"));
    NodeID a(5, std::string("a"));
    EXPECT_EQ(b.Compare(a), 1);
    EXPECT_EQ(a.Compare(b), -1);
    EXPECT_EQ(a.Compare(a), 0);
    // operator< runs opposite to Compare: b compares as greater, yet b < a holds, so an ascending
    // sort puts higher identities first.
    EXPECT_TRUE(b < a);
    EXPECT_FALSE(a < b);
    EXPECT_EQ(NodeID(6, std::string("a")).Compare(b), 1);
    EXPECT_FALSE(NodeID(5, std::string("Me")).Equal(NodeID(5, std::string("me"))));
    EXPECT_TRUE(NodeID(5, std::string("me")).Equal(5, "me"));
}

}  // namespace
}  // namespace weft
