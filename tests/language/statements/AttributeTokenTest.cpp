/*
 * Checks how the target of an assignment is split into name, path and facet, and which notes the
 * path then stands for. The splitting test needs no notes; the others use a container with three
 * children in a known order. TargetFor gives one note or null, TargetsFor a vector, and both start
 * from the note passed in. TargetFor exists for const and non-const notes, and the two can answer
 * differently.
 */
#include <gtest/gtest.h>

#include "language/statements/AttributeToken.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

TEST(AttributeToken, SplitsNamePathAndFacet) {
    struct Case {
        char const* text;
        char const* name;
        char const* path;
        char const* facet;
    };
    // "$Color(/Notes/A).red" loses its "$"; the outer parentheses enclose the path, and the text
    // after the last "." is the facet. In "$a.b.c" only that last dot counts, so the name keeps
    // "a.b".
    Case const cases[] = {
        {"", "", "", ""},
        {"$Name", "Name", "", ""},
        {"Name", "Name", "", ""},
        {"$Color(/Notes/A).red", "Color", "/Notes/A", "red"},
        {"$StartDate.year", "StartDate", "", "year"},
        {"$Color(parent)", "Color", "parent", ""},
        // The last "." lies inside the parentheses: no facet.
        {"$Text(/Notes/a.b)", "Text", "/Notes/a.b", ""},
        {"$Text(/Notes/a.b).month", "Text", "/Notes/a.b", "month"},
        {"$Name(nested(x))", "Name", "nested(x)", ""},
        // Without a closing parenthesis after the opening one there is no designator.
        {"$Name(open", "Name(open", "", ""},
        {"$Name)(", "Name)(", "", ""},
        {"$a.b.c", "a.b", "", "c"},
    };
    for (Case const& each : cases) {
        AttributeToken token(each.text);
        EXPECT_EQ(token.Name(), each.name) << each.text;
        EXPECT_EQ(token.Path(), each.path) << each.text;
        EXPECT_EQ(token.Facet(), each.facet) << each.text;
        AttributeToken copy = token;
        EXPECT_EQ(copy.Path(), token.Path()) << each.text;
    }
}

class AttributeTokenTargets : public test::LanguageNotes {
protected:
    AttributeTokenTargets() {
        notes = Make("Notes");
        a = Node::Create("A", notes);
        // The third argument is the sibling to follow, which fixes the order A, B, C that the
        // tests on children rely on.
        b = Node::Create("B", notes, a);
        c = Node::Create("C", notes, b);
    }

    Node* notes;
    Node* a;
    Node* b;
    Node* c;
};

TEST_F(AttributeTokenTargets, WithoutADesignatorTheNoteItself) {
    AttributeToken token("$Color");
    // The cast selects the const overload; the next line takes the other one.
    EXPECT_EQ(token.TargetFor(static_cast<Node const*>(a)), a);
    EXPECT_EQ(token.TargetFor(a), a);
    NodeVector targets = token.TargetsFor(a);
    ASSERT_EQ(targets.size(), 1);
    EXPECT_EQ(targets.First(), a);
}

TEST_F(AttributeTokenTargets, ADesignatorNamesOtherNotes) {
    AttributeToken parent("$Color(parent)");
    EXPECT_EQ(parent.TargetFor(a), notes);
    EXPECT_EQ(parent.TargetsFor(a, matches).First(), notes);

    AttributeToken path("$Color(/Notes/B)");
    EXPECT_EQ(path.TargetFor(static_cast<Node const*>(a)), b);

    NodeVector children = AttributeToken("$Color(children)").TargetsFor(notes);
    // This check is fatal because the elements are read by index below.
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(children.at(0), a);
    EXPECT_EQ(children.at(1), b);
    EXPECT_EQ(children.at(2), c);
    // Where a designator names several notes, TargetFor gives the first.
    EXPECT_EQ(AttributeToken("$Color(children)").TargetFor(notes), a);
}

TEST_F(AttributeTokenTargets, ADesignatorThatNamesNothingGivesNoTarget) {
    AttributeToken nowhere("$Name(/nowhere)");
    // A designator that finds nothing differs from having none: the result is null, not the note
    // itself, so callers have to check for it.
    EXPECT_EQ(nowhere.TargetFor(a), nullptr);
    EXPECT_EQ(nowhere.TargetFor(static_cast<Node const*>(a)), nullptr);
    EXPECT_TRUE(nowhere.TargetsFor(a).empty());
}

TEST_F(AttributeTokenTargets, FindStandsForTheNoteOnlyWhenItIsConst) {
    AttributeToken find("$Name(find)");
    EXPECT_EQ(find.TargetFor(static_cast<Node const*>(a)), a);
    // Looked up as a designator, "find" names no note here.
    EXPECT_NE(find.TargetFor(a), a);
}

}  // namespace
}  // namespace weft
