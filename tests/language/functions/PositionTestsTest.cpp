/*
 * Checks the query functions that tell where a note stands in the tree or on an adornment, plus
 * two that ask about its words. The fixture builds one small tree, and the tests evaluate
 * expression texts with a chosen note as context. A yes comes back as "true" and a no as empty
 * text, so an unknown name looks the same as a plain no. Two tests parse a query once and evaluate
 * it repeatedly, to check what it keeps between calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "language/Language.h"
#include "model/expressions/AAValue.h"
#include "model/expressions/Action.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/NodeText.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

// Top holds Alpha, Beta, Gamma and Inner (with Deep); Other holds an alias of Beta first, then
// Omega. Area, an adornment, is Top's last child.
class NotePositions : public test::LanguageNotes {
protected:
    // Creation order matters: an elder must exist before the note placed after it. Top's children
    // end up as Alpha, Beta, Gamma, Inner, Area, which the first and last cases rely on.
    NotePositions() {
        InstallLanguage();
        top = Make("Top");
        alpha = Make("Alpha", top);
        beta = Make("Beta", top, alpha);
        gamma = Make("Gamma", top, beta);
        inner = Make("Inner", top, gamma);
        deep = Make("Deep", inner);
        other = Make("Other");
        aliasOfBeta = AliasNode::CreateFor(beta, other, nullptr, 0, 0, true);
        omega = Make("Omega", other, aliasOfBeta);
        area = Adornment::Create(top, inner, 0, 0, true);
        area->SetName("Area");
        Place(area, 0, 0, 5, 5);
        // Alpha spans 4 to 6 on both axes, so it only partly overlaps Area's 0 to 5, while Beta
        // starts at x 5.5, beyond Area's right edge. The inside cases depend on these numbers.
        Place(alpha, 4, 4, 2, 2);
        Place(beta, 5.5, 0, 2, 2);
    }
    // Action is reached through static calls, so what is installed there would outlast the fixture
    // unless it is replaced with null here.
    ~NotePositions() override { Action::Install(nullptr); }

    // Without a parent the note goes directly under the document's root. The elder is the sibling
    // it follows.
    Node* Make(std::string const& name, Node* parent = nullptr, Node* elder = nullptr) {
        return Node::Create(name, parent != nullptr ? parent : document->Root(), elder);
    }
    static void Place(Node* note, double x, double y, double width, double height) {
        NodePosition(note).SetPosition(x, y);
        note->SetDouble("Width", width);
        note->SetDouble("Height", height);
    }

    struct Case {
        Node* note;
        char const* expression;
        char const* value;
    };
    void ExpectAll(std::initializer_list<Case> cases) {
        for (Case const& each : cases) {
            EXPECT_EQ(Action::Evaluate(each.note, each.expression), each.value)
                << each.note->Name() << ": " << each.expression;
        }
    }

    Node* top = nullptr;
    Node* alpha = nullptr;
    Node* beta = nullptr;
    Node* gamma = nullptr;
    Node* inner = nullptr;
    Node* deep = nullptr;
    Node* other = nullptr;
    Node* aliasOfBeta = nullptr;
    Node* omega = nullptr;
    Node* area = nullptr;
};

// A count widens the range from one child to that many: Beta, second in Top, fails the plain form
// and passes with 2. A count of 99 exceeds Top's five children and still works, while 0 and -1
// match nothing. Area takes the last place, so Inner needs last with 2.
TEST_F(NotePositions, FirstAndLastLookAtTheFirstOrLastChildrenByOriginal) {
    ExpectAll({
        {alpha, "first(\"Top\")", "true"},
        {beta, "first(\"Top\")", ""},
        {beta, "first(\"Top\", 2)", "true"},
        {gamma, "#first(\"Top\", 99)", "true"},
        {alpha, "first(\"Top\", 0)", ""},
        {alpha, "first(\"Top\", -1)", ""},
        // The container's first child is an alias of the note.
        {beta, "first(\"Other\")", "true"},
        {aliasOfBeta, "first(\"Top\", 2)", "true"},
        {omega, "last(\"Other\")", "true"},
        {beta, "last(\"Other\")", ""},
        {beta, "#last(\"Other\", 2)", "true"},
        {inner, "last(\"Top\")", ""},
        {inner, "last(\"Top\", 2)", "true"},
        {alpha, "last(\"Top\", 0)", ""},
        {alpha, "first(\"Nowhere\")", ""},
        {alpha, "first", ""},
    });
}

// The path "parent" must be resolved afresh for each note: had Top been kept from Alpha's turn,
// Deep would fail. The alias answers for its own place, first in Other, since Beta is only second
// in Top.
TEST_F(NotePositions, OneParsedQueryGivesEachNoteItsOwnAnswer) {
    std::unique_ptr<AAValue> query = Action::Parse("first(\"parent\")", false);
    ASSERT_TRUE(query);
    MatchList matches;
    EXPECT_EQ(query->Value(alpha, matches), "true");
    EXPECT_EQ(query->Value(beta, matches), "");
    EXPECT_EQ(query->Value(deep, matches), "true");
    EXPECT_EQ(query->Value(aliasOfBeta, matches), "true");
    EXPECT_EQ(query->Value(omega, matches), "");

    // A count given once stays with the parsed query.
    std::unique_ptr<AAValue> counted = Action::Parse("first(\"Top\", 3)", false);
    EXPECT_EQ(counted->Value(gamma, matches), "true");
    EXPECT_EQ(counted->Value(inner, matches), "");
}

TEST_F(NotePositions, TheRememberedTargetIsLookedUpAgainOnceHiddenOrGone) {
    std::unique_ptr<AAValue> query = Action::Parse("first(\"Box\")", false);
    MatchList matches;
    Node* box = Make("Box");
    Make("Filler", box);
    EXPECT_EQ(query->Value(omega, matches), "");

    // The remembered box is destroyed; a new one of the same name is found instead.
    delete box;
    Node* newBox = Make("Box");
    // Omega becomes the new box's first child by alias, so "true" can only come from a fresh
    // lookup, not from the deleted box.
    AliasNode::CreateFor(omega, newBox, nullptr, 0, 0, true);
    EXPECT_EQ(query->Value(omega, matches), "true");

    // A hidden box is not kept as the answer.
    newBox->Hide(true);
    EXPECT_EQ(query->Value(omega, matches), "");
}

// Deep shares one word with Alpha, against Beta's four and Gamma's two, so it enters the result
// only when the count is raised to 3.
TEST_F(NotePositions, SimilarToAndWordAskTheNotesWordTables) {
    NodeText(alpha).SetText("river boat fishing net hello");
    NodeText(beta).SetText("river boat fishing net");
    NodeText(gamma).SetText("river boat");
    NodeText(deep).SetText("river");
    document->PrepareLynx();
    ExpectAll({
        {beta, "similarTo(\"Alpha\")", "true"},
        {deep, "similarTo(\"Alpha\")", ""},
        {deep, "#similarTo(\"Alpha\", 3)", "true"},
        {beta, "similarTo(\"Alpha\", 0)", ""},
        {alpha, "word(\"Hello\")", "true"},
        {aliasOfBeta, "#word(fishing)", "true"},
        {alpha, "word(\"absent\")", ""},
        {omega, "word(\"omega\")", ""},
    });
}

// With the root as reference, counting starts at 0: Top is 0, Alpha 1, Deep 2. With a named
// reference, a direct child is already 1, so below Top Alpha is 1 and Deep 2.
TEST_F(NotePositions, IndentedCountsLevelsBelowTheReference) {
    ExpectAll({
        {top, "indented(0)", "true"},
        {top, "indented(1)", ""},
        {alpha, "indented(1)", "true"},
        {deep, "#indented(2)", "true"},
        {deep, "indented(2, \"Top\")", "true"},
        {deep, "indented(1, \"Top\")", ""},
        {alpha, "indented(1, \"Top\")", "true"},
        // A path that names nothing leaves the root as the reference.
        {top, "indented(0, \"Nowhere\")", "true"},
        {document->Root(), "indented(0)", ""},
    });
}

TEST_F(NotePositions, DescendedFromLooksUpTheTreeAndThroughAliases) {
    ExpectAll({
        {deep, "descendedFrom(Top)", "true"},
        {alpha, "descendedFrom(Top)", "true"},
        {deep, "#descendedFrom(Inner)", "true"},
        // An alias counts where its original lies, and the original where its alias lies.
        {aliasOfBeta, "descendedFrom(Top)", "true"},
        {beta, "descendedFrom(Other)", "true"},
        {gamma, "descendedFrom(Other)", ""},
        {deep, "descendedFrom(Deep)", ""},
        {deep, "descendedFrom(Nowhere)", ""},
        // A child of the root descends from nothing.
        {top, "descendedFrom(Top)", ""},
        {other, "descendedFrom(Other)", ""},
    });
}

// The roles are reversed from descendedFrom: the context note is the container and the argument is
// the child.
TEST_F(NotePositions, ContainsLooksOneLevelDown) {
    ExpectAll({
        {top, "contains(Alpha)", "true"},
        {other, "#contains(Beta)", "true"},
        {top, "contains(Deep)", ""},
        {top, "contains(Top)", ""},
        {top, "contains(Nowhere)", ""},
    });
}

// For an ordinary note, inside means being a direct child, so Deep, two levels down, fails for
// Top.
TEST_F(NotePositions, InsideFollowsTheParentOrTheAdornmentsRectangle) {
    ExpectAll({
        {alpha, "inside(/Top/Area)", "true"},
        {beta, "inside(/Top/Area)", ""},
        {deep, "inside(/Top/Area)", ""},
        {area, "inside(/Top/Area)", ""},
        {alpha, "#inside(Top)", "true"},
        // The alias lies inside where its original does.
        {aliasOfBeta, "inside(Top)", "true"},
        {aliasOfBeta, "inside(Other)", "true"},
        {deep, "inside(Top)", ""},
    });
    // Beta now spans 1 to 2, within Area. The expression that gave empty text above now holds, so
    // the position is read at evaluation.
    Place(beta, 1, 1, 1, 1);
    EXPECT_EQ(Action::Evaluate(beta, "inside(/Top/Area)"), "true");
}

}  // namespace
}  // namespace weft
