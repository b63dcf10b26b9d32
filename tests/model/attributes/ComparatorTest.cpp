/*
 * Checks the two orderings used for sorting: attributes by name, and notes by the values of one or
 * two attributes. A fixture builds four notes whose sizes and labels contain deliberate ties, and
 * a helper sorts them and returns their names as one string, so an expected order reads as a word
 * such as "bcda". Later tests cover copying a comparator and the rules the standard sort relies on
 * when notes or attributes are missing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/attributes/AttributeNameComparator.h"
#include "model/attributes/AttributeValueComparator.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {
namespace {

using T = AttributeType;

// Names compare by byte, so "Zebra" precedes "apple". The three-way form returns a negative number
// when its first argument comes first, and puts a null attribute after a real one.
TEST(AttributeNameComparator, CapitalsFirstAndValidBeforeThePlaceholder) {
    Props props;
    Attribute* lower = props.CreateBasicAttribute("apple");
    Attribute* upper = props.CreateBasicAttribute("Zebra");
    Attribute* placeholder = props.GetAttribute("missing");
    AttributeNameComparator less;
    EXPECT_TRUE(less(upper, lower));
    EXPECT_FALSE(less(lower, upper));
    EXPECT_TRUE(less(lower, placeholder));
    EXPECT_FALSE(less(placeholder, lower));
    EXPECT_EQ(less.xCompare(nullptr, upper, 0, 0), 1);
    EXPECT_EQ(less.xCompare(upper, nullptr, 0, 0), -1);
    EXPECT_EQ(less.xCompare(lower, upper, 0, 0), 1);
}

class Sorting : public ::testing::Test {
protected:
    Sorting() {
        props.CreateBasicAttribute("User", props.Root(), false, T::kString);
        size = props.CreateBasicAttribute("Size", "User", true, T::kNumber);
        label = props.CreateBasicAttribute("Label", "User", true, T::kString);
        // Notes b and c tie on size and differ in the case of their label, while a and d tie on
        // label. These ties let the tests tell the primary key, the secondary key and the original
        // order apart.
        for (auto [name, number, text] :
             {std::tuple{"a", 10, "pear"}, {"b", 2, "Apple"}, {"c", 2, "apple"}, {"d", 7, "pear"}}) {
            Node* note = Node::Create(name, document.Root(), notes.empty() ? nullptr : notes.back());
            note->SetLong("Size", number);
            note->Set("Label", text);
            notes.push_back(note);
        }
    }

    // The list is taken by value, so the fixture's order survives each call. The sort is stable,
    // so tied notes keep the order they were given in. A null note shows as "-".
    std::string Sorted(AttributeValueComparator const& less, std::vector<Node*> list) const {
        std::stable_sort(list.begin(), list.end(), less);
        std::string names;
        for (Node* note : list) names += note ? note->Name() : "-";
        return names;
    }

    Hypertext document;
    // Members are initialised in the order declared, so the document has to stand above this
    // reference into it.
    Props& props = *document.AttributeStorage();
    Attribute* size;
    Attribute* label;
    std::vector<Node*> notes;
};

TEST_F(Sorting, ByNumbersForwardAndBackward) {
    EXPECT_EQ(Sorted(AttributeValueComparator(size, nullptr, false, false, "", ""), notes), "bcda");
    // Backward reverses the comparison, not the finished list: b and c tie at size 2 and stay in
    // that order, giving "adbc" and not "adcb".
    EXPECT_EQ(Sorted(AttributeValueComparator(size, nullptr, true, false, "", ""), notes), "adbc");
}

TEST_F(Sorting, TiesGoToTheSecondaryAttribute) {
    // With b and c tied at size 2, "Apple" comes before "apple". The next check reverses just the
    // secondary key, which swaps b and c and leaves d and a in place.
    AttributeValueComparator bySizeThenLabel(size, label, false, false, "", "");
    EXPECT_EQ(Sorted(bySizeThenLabel, notes), "bcda");
    EXPECT_EQ(Sorted(AttributeValueComparator(size, label, false, true, "", ""), notes), "cbda");
    // Equal in both: neither comes first.
    notes[2]->Set("Label", "Apple");
    EXPECT_FALSE(bySizeThenLabel(notes[1], notes[2]));
    EXPECT_FALSE(bySizeThenLabel(notes[2], notes[1]));
}

TEST_F(Sorting, ThroughATransform) {
    // In lower case b and c both read "apple", and a and d both read "pear", so each pair keeps
    // its creation order.
    AttributeValueComparator byLowerLabel(label, nullptr, false, false, "lowercase", "");
    EXPECT_EQ(Sorted(byLowerLabel, notes), "bcad");
}

TEST_F(Sorting, APlaceholderPrimaryLeavesTheSecondary) {
    // An invalid primary counts as a tie for every pair, so the sizes decide.
    AttributeValueComparator less(props.GetAttribute("Gone"), size, false, false, "", "");
    EXPECT_EQ(Sorted(less, notes), "bcda");
}

// Standard algorithms take comparators by value, so a copy must hold its own transform. The
// assigned one starts with another attribute and no transform, and has to take over both.
TEST_F(Sorting, ACopyWorksAfterItsOriginalIsGone) {
    auto original = std::make_unique<AttributeValueComparator>(label, nullptr, false, false, "lowercase", "");
    AttributeValueComparator copy(*original);
    AttributeValueComparator assigned(size, nullptr, false, false, "", "");
    assigned = *original;
    original.reset();
    EXPECT_EQ(Sorted(copy, notes), "bcad");
    EXPECT_EQ(Sorted(assigned, notes), "bcad");
}

TEST_F(Sorting, IsAStrictWeakOrderWithMissingNotesAndAttributes) {
    props.RemoveAttribute(label);
    Attribute* gone = props.GetAttribute("Label");
    std::vector<Node*> list = {notes[0], nullptr, notes[1], notes[2], nullptr, notes[3]};
    // The three comparators cover a valid attribute, one that has been removed, and none at all.
    // The list holds two nulls, so null is also compared with null.
    for (auto const& less : {AttributeValueComparator(size, nullptr, false, false, "", ""),
                             AttributeValueComparator(gone, nullptr, false, false, "", ""),
                             AttributeValueComparator(nullptr, nullptr, true, true, "", "")}) {
        for (Node* x : list) {
            EXPECT_FALSE(less(x, x));
            for (Node* y : list) EXPECT_FALSE(less(x, y) && less(y, x));
        }
    }
    AttributeValueComparator bySize(size, nullptr, false, false, "", "");
    std::vector<Node*> many;
    for (int i = 0; i < 200; ++i) many.push_back(i % 7 == 0 ? nullptr : notes[i % 4]);
    std::vector<Node*> again = many;
    // std::sort has undefined behaviour if the comparator is inconsistent, and 200 elements with
    // scattered nulls give it enough work to expose that. Nulls must end up last.
    std::sort(many.begin(), many.end(), bySize);
    std::reverse(again.begin(), again.end());
    std::sort(again.begin(), again.end(), bySize);
    ASSERT_EQ(many.back(), nullptr);
    // The two runs start from opposite orders and std::sort is not stable, so b and c may trade
    // places. Sizes are therefore compared instead of notes, with -1 marking a null, a number no
    // note has as its size.
    for (std::size_t i = 0; i < many.size(); ++i)
        EXPECT_EQ(many[i] ? many[i]->GetLong("Size") : -1, again[i] ? again[i]->GetLong("Size") : -1);
    // Without a valid attribute nothing moves.
    EXPECT_EQ(Sorted(AttributeValueComparator(gone, nullptr, false, false, "", ""), notes), "abcd");
}

}  // namespace
}  // namespace weft
