/*
 * Checks attributes whose values are worked out from a note's place in the outline, its name, its
 * prototype or another attribute. The fixture registers them in a document's attribute storage and
 * builds a small tree, and the tests read them through the ordinary getters of a note. Some
 * attributes also act when set: assigning a container moves the note, and assigning a prototype
 * name links it. Other tests hold values across later reads, changes and threads to check that
 * they stay valid.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/graphics/PColor.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/CachedAttribute.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {
namespace {

using T = AttributeType;

// A minimal note that reports itself as an adornment, so the tests can place one among ordinary
// sons and see the counts skip it.
class Adornment : public Node {
public:
    static Node* Create(Node* parent) {
        auto* note = new Adornment(parent->GetHypertext());
        parent->AddSon(note);
        return note;
    }
    bool IsAdornment() const override { return true; }

private:
    using Node::Node;
};

// A minimal alias that points to its original without owning it, so the original must outlive it.
// Both the const and the non-const getter are overridden so that either kind of access reaches the
// same note.
class Alias : public Node {
public:
    static Node* Create(Node* parent, Node* original) {
        auto* note = new Alias(parent->GetHypertext(), original);
        parent->AddSon(note);
        return note;
    }
    bool IsAlias() const override { return true; }
    Node* GetOriginal() override { return original_; }
    Node const* GetOriginal() const override { return original_; }

private:
    Alias(Hypertext* document, Node* original) : Node(document), original_(original) {}
    Node* original_;
};

class Computed : public ::testing::Test {
protected:
    Computed() {
        Attribute* root = props.Root();
        // "System" comes first because the name, prototype and container attributes below are
        // created under it by name.
        props.CreateBasicAttribute("System", root, false, T::kString);
        props.AddAttribute(new ChildCountAttribute("ChildCount", root, false, T::kNumber));
        props.AddAttribute(new AdornmentCountAttribute("AdornmentCount", root, false, T::kNumber));
        props.AddAttribute(new DescendantCountAttribute("DescendantCount", root, false, T::kNumber));
        props.AddAttribute(new OutlineDepthAttribute("OutlineDepth", root, false, T::kNumber));
        props.AddAttribute(new SiblingOrderAttribute("SiblingOrder", root, false, T::kNumber));
        props.AddAttribute(new PathAttribute("Path", root));
        props.AddAttribute(new DisplayNameAttribute("DisplayName", root, false, T::kString));
        props.AddAttribute(new AliasAttribute("IsAlias", root));
        props.AddAttribute(new AdornmentAttribute("IsAdornment", root));
        props.CreateNameAttribute("Name", "System");
        props.CreatePrototypeAttribute("Prototype", "System");
        props.CreateParentAttribute("Container", "System");
        props.AddAttribute(new OutlineOrderAttribute("OutlineOrder", root, false, T::kNumber));
        // The finished tree has Parent under the root, and First, Second and an adornment under
        // Parent. First holds Grandchild and an adornment of its own. The expected counts, paths
        // and numbers below all follow from this shape.
        parent = Node::Create("Parent", document.Root());
        first = Node::Create("First", parent);
        second = Node::Create("Second", parent, first);
        Node::Create("Grandchild", first);
        Adornment::Create(parent);
        Adornment::Create(first);
    }

    Hypertext document;
    Props& props = *document.AttributeStorage();
    Node* parent;
    Node* first;
    Node* second;
};

TEST_F(Computed, CountsLeaveOutAdornments) {
    EXPECT_EQ(parent->GetLong("ChildCount"), 2);
    EXPECT_EQ(parent->GetLong("AdornmentCount"), 1);
    // First, Second and Grandchild make three; the adornments at both levels are skipped.
    EXPECT_EQ(parent->GetLong("DescendantCount"), 3);
    Node* alias = Alias::Create(document.Root(), parent);
    // The alias has no sons of its own here, so the 2 comes from its original.
    EXPECT_EQ(alias->GetLong("ChildCount"), 2);
    EXPECT_TRUE(alias->GetBoolean("IsAlias"));
    EXPECT_FALSE(parent->GetBoolean("IsAlias"));
    // Adornments are still part of the brother chain: this is the third son of Parent, after First
    // and Second.
    EXPECT_TRUE(parent->Son()->Brother()->Brother()->GetBoolean("IsAdornment"));
}

TEST_F(Computed, PlacesInTheOutline) {
    EXPECT_EQ(document.Root()->GetLong("OutlineDepth"), 0);
    // The root has depth 0 and an empty path, and its name does not appear in the paths below it.
    // Sibling order starts at 1.
    EXPECT_EQ(document.Root()->GetString("Path"), "");
    EXPECT_EQ(parent->GetLong("OutlineDepth"), 1);
    EXPECT_EQ(second->GetString("Path"), "/Parent/Second");
    EXPECT_EQ(first->GetLong("SiblingOrder"), 1);
    EXPECT_EQ(second->GetLong("SiblingOrder"), 2);
}

TEST_F(Computed, ReadsShareAValueUntilTheCountChanges) {
    ValueRef once = parent->Get("ChildCount");
    // The comparison is between references: an unchanged count hands out the same value object
    // again, while a new son forces a new object and leaves the old one reading 2.
    EXPECT_EQ(parent->Get("ChildCount"), once);
    Node::Create("Third", parent);
    ValueRef after = parent->Get("ChildCount");
    EXPECT_NE(after, once);
    EXPECT_EQ(once->AsLong(), 2);  // the earlier reader's value is still good
    EXPECT_EQ(after->AsLong(), 3);
    // Writing to a computed count has no effect on what is read; the sons still decide.
    parent->SetLong("ChildCount", 99);
    EXPECT_EQ(parent->GetLong("ChildCount"), 3);
}

TEST_F(Computed, ReadersKeepTheirValueWhileAnotherThreadReplacesIt) {
    // The two notes have different counts, so every read on one thread replaces the value
    // the other thread was handed last.
    std::atomic<bool> wrong{false};
    // Each value is read several times after it was fetched, giving the other thread time to
    // replace it. The shared flag is atomic because both threads may set it, and it is checked
    // after both have joined.
    auto reader = [&](Node* note, long expected) {
        for (int i = 0; i < 20000; ++i) {
            ValueRef value = note->Get("ChildCount");
            for (int k = 0; k < 3; ++k)
                if (value->AsLong() != expected || value->AsString() != std::to_string(expected))
                    wrong = true;
            // Cleaning up every 500 rounds, 40 times per thread, checks that a value still held by
            // a reader is not released.
            if (i % 500 == 0) document.CleanupDeletedValues();
        }
    };
    std::thread a(reader, parent, 2);
    // The root has Parent as its single son, hence 1 against the 2 of the other thread.
    std::thread b(reader, document.Root(), 1);
    a.join();
    b.join();
    EXPECT_FALSE(wrong);
}

// Reading and setting a name through an alias both reach the original, so the rename shows on
// First.
TEST_F(Computed, NamesLiveOnTheOriginal) {
    Node* alias = Alias::Create(document.Root(), first);
    EXPECT_EQ(alias->Name(), "First");
    alias->SetName("Renamed");
    EXPECT_EQ(first->Name(), "Renamed");
}

TEST_F(Computed, TheDisplayNameIsTheNameWithoutAnExpression) {
    ValueRef held = first->Get("DisplayName");
    EXPECT_EQ(held->AsString(), "First");
    EXPECT_EQ(second->GetString("DisplayName"), "Second");
    EXPECT_EQ(held->AsString(), "First");  // the first reader's value outlives the next read
}

TEST_F(Computed, TheSecondTimelineColourFollowsTheMapBackgroundUntilSet) {
    // The fallback runs in steps: first the default of the map background, then the note's own map
    // background once it is set.
    props.CreateBasicAttribute("MapBackgroundColor", "System", true, T::kColor)->SetDefault("#123456");
    Attribute* timeline =
        props.AddAttribute(new TimelineScaleColor2Attribute("TimelineScaleColor2", props.Root()));
    EXPECT_EQ(second->GetString("TimelineScaleColor2"), "#123456");
    second->Set("MapBackgroundColor", "#abcdef");
    EXPECT_EQ(second->GetString("TimelineScaleColor2"), "#abcdef");
    first->Set("TimelineScaleColor2", "#654321");
    // A timeline colour inherited from the prototype beats the fallback, even though Second still
    // has its own map background of #abcdef.
    second->SetPrototype(first);
    EXPECT_EQ(second->GetString("TimelineScaleColor2"), "#654321");
    // Without a note there is nothing to follow, and the result is black.
    EXPECT_TRUE(timeline->ValueFor(nullptr)->AsColor() == PColor(0, 0, 0));
}

// The steps build on one another, so their order matters. A container path ends with a slash when
// read, but is accepted without one when set.
TEST_F(Computed, TheContainerIsTheFathersPathAndMovesTheNote) {
    EXPECT_EQ(document.Root()->GetString("Container"), "");
    EXPECT_EQ(parent->GetString("Container"), "/");
    EXPECT_EQ(first->Son()->GetString("Container"), "/Parent/First/");
    // Moving a note into its own descendant would cut the branch off in a loop, so the request is
    // ignored and Parent stays under the root.
    parent->Set("Container", "/Parent/First/Grandchild");
    EXPECT_EQ(parent->Father(), document.Root());
    // A moved note becomes the last son of its new father, here after Grandchild and the
    // adornment.
    second->Set("Container", "/Parent/First");
    EXPECT_EQ(second->Father(), first);
    EXPECT_EQ(first->YoungestSon(), second);
    // A container that does not exist is created under the root, and the note is moved into it.
    second->Set("Container", "/Elsewhere");
    EXPECT_EQ(second->Father()->Name(), "Elsewhere");
    EXPECT_EQ(second->Father()->Father(), document.Root());
    second->Set("Container", "");
    EXPECT_EQ(second->Father(), document.Root());
    EXPECT_EQ(document.Root()->YoungestSon(), second);
    // Removing the container has the same effect as setting it to an empty text: the note goes to
    // the end of the root's sons.
    first->Remove("Container");
    EXPECT_EQ(document.Root()->YoungestSon(), first);
}

TEST_F(Computed, TheOutlineOrderIsTheLastNumbering) {
    // The numbers are assigned by this call, so it must come before the reads. Numbering goes
    // depth first and includes adornments: Parent 1, First 2, Grandchild 3, First's adornment 4,
    // Second 5.
    AttributeInfo(&document).UpdateOutlineOrder();
    EXPECT_EQ(parent->GetLong("OutlineOrder"), 1);
    EXPECT_EQ(first->GetLong("OutlineOrder"), 2);
    EXPECT_EQ(second->GetLong("OutlineOrder"), 5);
}

TEST_F(Computed, ThePrototypeIsChosenByName) {
    second->Set("Prototype", "First");
    EXPECT_EQ(second->GetPrototype(), first);
    EXPECT_EQ(second->GetString("Prototype"), "First");
    // An unknown name keeps the current prototype, whereas an empty one clears it.
    second->Set("Prototype", "Nobody");
    EXPECT_EQ(second->GetPrototype(), first);
    second->Set("Prototype", "");
    EXPECT_EQ(second->GetPrototype(), nullptr);
    EXPECT_EQ(second->GetString("Prototype"), "");
}

}  // namespace
}  // namespace weft
