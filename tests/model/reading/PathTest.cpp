/*
 * Resolves textual designators from a starting note and compares the result, as a pointer, with
 * notes of a small known tree. A path is built from its text and then asked for one note with Get,
 * for several with All, or for a note made on demand with Create; HTExportPath does the same while
 * heeding the export flag. The fixture installs global services and an expression language before
 * it builds the document, and withdraws them after the document is gone. The last two tests need
 * no document, since they look only at how words and arguments are split.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/expressions/Action.h"
#include "model/document/ActionContext.h"
#include "model/document/DocumentServices.h"
#include "model/reading/HTPath.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "tests/model/nodes/TestNotes.h"

namespace weft {
namespace {

// Expressions for the tests: "$Name" reads the note's value, anything else is itself.
class EchoLanguage : public ActionLanguage {
public:
    // The parsed form is the text itself, evaluated only when Value is called, so an attribute
    // changed after parsing is still seen.
    class Tree : public AAValue {
    public:
        explicit Tree(std::string text) : text_(std::move(text)) {}
        std::string Value(Node const* note, MatchList&) override {
            // The text must not be empty, because front() of an empty string is undefined. With
            // "$Width" the dollar is cut off and the note's "Width" is read as a string; "word"
            // comes back as "word".
            return text_.front() == '$' ? note->GetString(text_.substr(1)) : text_;
        }

    private:
        std::string text_;
    };
    std::shared_ptr<Action> Compile(std::string const&) override { return nullptr; }
    std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool) override {
        return std::make_unique<Tree>(text);
    }
};

// A with children A1, A2, A3; B with B1; a note named "agent"; all at the top level.
class Paths : public ::testing::Test {
protected:
    // The installed services are saved before they are replaced, so that the destructor can put
    // them back. The third argument of Node::Create is the sibling the new note follows, which
    // fixes the order A1, A2, A3 that the index and sibling cases count on.
    Paths() {
        previous = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        Action::Install(&language);
        document = std::make_unique<Hypertext>();
        a = Node::Create("A", document->Root());
        a1 = Node::Create("A1", a);
        a2 = Node::Create("A2", a, a1);
        a3 = Node::Create("A3", a, a2);
        b = Node::Create("B", document->Root(), a);
        b1 = Node::Create("B1", b);
        agent = Node::Create("agent", document->Root(), b);
    }
    // The document goes first, while the language and services it was built with are still
    // installed. The language must then be withdrawn before the member it points to is destroyed.
    ~Paths() override {
        document.reset();
        Action::Install(nullptr);
        DocumentServices::Install(previous);
    }

    std::shared_ptr<DocumentServices const> previous;
    EchoLanguage language;
    std::unique_ptr<Hypertext> document;
    // Borrowed pointers into the document's tree; the tests never delete them, and they must not
    // be used once the document is reset.
    Node *a, *a1, *a2, *a3, *b, *b1, *agent;
};

// Each row gives a starting note, a designator and the one note it must name, or null. The root is
// never given as a parent, so "parent" from A is null although A hangs from the root.
TEST_F(Paths, DesignatorWordsNameOneNote) {
    // Read by the row "child[$Width]": the index evaluates to "2", which counts from zero and so
    // names the third child, A3.
    a->SetLong("Width", 2);
    struct Case {
        Node* from;
        std::string text;
        Node* expected;
    };
    // Negative indexes count from the end: with three children, -1 is A3, -2 is A2 and -4 is out
    // of range. An index that is not a number acts as 0. "next" and "previous" follow the outline
    // rather than the siblings, so A3 leads to B and B back to A3. A bare name is found anywhere,
    // a path without a leading slash only below the starting note, and an empty step ends the
    // walk, so "A//A2" stops at A.
    std::vector<Case> cases{
        {a2, "parent", a},
        {a2, "..", a},
        {a, "parent", nullptr},
        {a, "grandparent", nullptr},
        {a2, "grandparent", nullptr},
        {a, "child", a1},
        {a, "child[0]", a1},
        {a, "child[1]", a2},
        {a, "child[-1]", a3},
        {a, "child[-2]", a2},
        {a, "child[5]", nullptr},
        {a, "child[-4]", nullptr},
        {a, "child[$Width]", a3},
        {a, "child[word]", a1},
        {a1, "nextSibling", a2},
        {a2, "previousSibling", a1},
        {a1, "prevsibling", nullptr},
        {a, "lastChild", a3},
        {a3, "firstSibling", a1},
        {a1, "lastsibling", a3},
        {a, "next", a1},
        {a3, "next", b},
        {b, "previous", a3},
        {a, "previous", nullptr},
        {a2, "this", a2},
        {a2, ".", a2},
        {a2, "original", a2},
        {b1, "cover", a},
        {b1, "/A/A2", a2},
        {document->Root(), "A/A2", a2},
        {b, "A/A2", nullptr},
        {document->Root(), "A//A2", a},
        {document->Root(), "A/", a},
        {b1, "/", nullptr},
        {b1, "A2", a2},
        {b1, "parent(/A/A2)", a},
        {b1, "parent(/A)", nullptr},
        {b1, "parent(nothing)", b},
        {b1, "agent", agent},
        {b1, "\"A3\"", a3},
        {b1, "nowhere", nullptr},
    };
    for (auto const& c : cases) EXPECT_EQ(HTPath(c.text).Get(c.from), c.expected) << c.text;
    // The cast gives the null a note pointer type; a missing starting note yields null, not a
    // crash.
    EXPECT_EQ(HTPath("child").Get(static_cast<Node const*>(nullptr)), nullptr);
}

// Each designator is resolved from the note the one within it named, else from the note given.
TEST_F(Paths, NestedDesignatorsResolveFromTheInnermostOutEvenTenThousandDeep) {
    // The third row works outward: /A names A, lastChild of A is A3, and parent of A3 is A again.
    // Spaces around the brackets do not matter.
    struct Case {
        Node* from;
        std::string text;
        Node* expected;
    } const cases[] = {
        {a, "nextSibling(child)", a2},
        {a, "nextSibling(child(A))", a2},
        {b1, "parent( lastChild ( /A ) )", a},
        {b1, "child(nowhere(nothing))", nullptr},  // from b1, which has no child
        {b1, "parent(nowhere(/A/A2))", b},         // nowhere named nothing from A2
        {b1, "parent(\"A3\")", a},
    };
    for (Case const& c : cases) EXPECT_EQ(HTPath(c.text).Get(c.from), c.expected) << c.text;

    // The chain hangs 10000 notes below B1. The text holds 9999 times "child(" and one innermost
    // "child", which makes 10000 steps, one for each level.
    constexpr int kDepth = 10000;
    Node* deepest = b1;
    for (int level = 0; level < kDepth; ++level) deepest = Node::Create("D", deepest);
    std::string text;
    for (int level = 0; level < kDepth - 1; ++level) text += "child(";
    text += "child";
    // One bracket closes each "child(". The innermost word has no argument, so it starts from B1
    // itself.
    text += std::string(kDepth - 1, ')');
    EXPECT_EQ(HTPath(text).Get(b1), deepest);
}

TEST_F(Paths, ContextWordsNameTheContextsNotesOnlyWhenSet) {
    auto context = document->CurrentContext();
    // The setters below dereference the context, so the test has to stop here without one.
    ASSERT_TRUE(context);
    EXPECT_EQ(HTPath("current").Get(a), nullptr);
    // Once set, the context's agent wins over the note that is itself named "agent", which the
    // word finds when no agent is set.
    context->CurrentAgent(b);
    context->CurrentExport(a3);
    context->CurrentLink(a1, b1);
    EXPECT_EQ(HTPath("agent").Get(a), b);
    EXPECT_EQ(HTPath("current").Get(a), a3);
    EXPECT_EQ(HTPath("source").Get(a), a1);
    EXPECT_EQ(HTPath("destination").Get(a), b1);
}

// The context's adornment comes first; the position on the map is consulted only when none is set.
TEST_F(Paths, AdornmentWordFallsBackOnTheAdornmentTheNoteSitsOn) {
    Node* adornment = test::TestAdornment::Create(a);
    auto place = [](Node* n, double x, double y) {
        n->SetDouble("Xpos", x);
        n->SetDouble("Ypos", y);
        n->SetDouble("Width", 4);
        n->SetDouble("Height", 4);
    };
    // A1 spans 0 to 4 and the adornment 2 to 6 on both axes, so a partial overlap is enough. A2,
    // at 50, touches nothing and gets null.
    place(a1, 0, 0);
    place(adornment, 2, 2);
    place(a2, 50, 50);
    EXPECT_EQ(HTPath("adornment").Get(a1), adornment);
    EXPECT_EQ(HTPath("adornment").Get(a2), nullptr);
    document->CurrentContext()->CurrentAdornment(b1);
    EXPECT_EQ(HTPath("adornment").Get(a1), b1);
}

// A leaf answers with itself, where "child" would give null. For A the draw is random, so any of
// its three children is accepted.
TEST_F(Paths, RandomChildOfALeafIsTheLeaf) {
    EXPECT_EQ(HTPath("randomChild").Get(b1), b1);
    Node* child = HTPath("randomchild").Get(a);
    EXPECT_TRUE(child == a1 || child == a2 || child == a3);
}

// The expected lists fix the order as well as the members. "children" leaves the adornment out
// while "descendants" takes it in, and "siblings" includes the starting note.
TEST_F(Paths, SetWordsAndListsChooseSeveralNotes) {
    using V = std::vector<Node*>;
    auto all = [](Node* from, std::string const& text) {
        NodeVector found = HTPath(text).All(from);
        return V(found.begin(), found.end());
    };
    Node* adornment = test::TestAdornment::Create(a);
    // A list is the plain joining of its parts: notes named twice appear twice.
    EXPECT_EQ(all(a, "children;children"), (V{a1, a2, a3, a1, a2, a3}));
    EXPECT_EQ(all(a, "children"), (V{a1, a2, a3}));
    EXPECT_EQ(all(a, "descendants"), (V{a1, a2, a3, adornment}));
    EXPECT_EQ(all(a2, "ancestors"), (V{a}));
    EXPECT_EQ(all(b, "siblings"), (V{a, b, agent}));
    EXPECT_EQ(all(b1, "all"), (V{a, a1, a2, a3, adornment, b, b1, agent}));
    EXPECT_EQ(all(b, "child;/A"), (V{b1, a}));
    EXPECT_EQ(all(b, "parent(nowhere)"), V{});
    EXPECT_EQ(all(b1, "children(nowhere)"), V{});
    EXPECT_EQ(all(b1, "nowhere"), V{});
}

TEST_F(Paths, DescendantsTakeAliasesWithoutEnteringThem) {
    // An alias of A placed under B1. A's own children must not turn up in the result, although A
    // has three.
    Node* alias = test::TestAlias::Create(a, b1);
    NodeVector found = HTPath("descendants").All(b);
    EXPECT_EQ(std::vector<Node*>(found.begin(), found.end()), (std::vector<Node*>{b1, alias}));
}

TEST_F(Paths, ExportPathsPassOverNotesThatAreNotExported) {
    a2->SetBoolean("HTMLDontExport", true);
    EXPECT_EQ(HTExportPath("nextSibling").Get(a1), a3);
    EXPECT_EQ(HTPath("nextSibling").Get(a1), a2);
    // The note before A3 is the unexported A2. This word does not go on to A1 but answers null.
    EXPECT_EQ(HTExportPath("previous").Get(a3), nullptr);
    // Only exported children are counted: with A2 left out, A1 has index 0 and A3 has index 1.
    EXPECT_EQ(HTExportPath("child[1]").Get(a), a3);
    a1->SetBoolean("HTMLDontExport", true);
    EXPECT_EQ(HTExportPath("next").Get(a), a3);
}

TEST_F(Paths, CreateMakesTheMissingNotesOnce) {
    Node* prototypes = HTPath("/Prototypes").Create(b1);
    ASSERT_NE(prototypes, nullptr);
    EXPECT_EQ(prototypes->Father(), document->Root());
    EXPECT_EQ(document->Root()->YoungestSon(), prototypes);
    EXPECT_EQ(HTPath("/Prototypes").Create(a), prototypes);
    Node* deep = HTPath("/X/Y").Create(a);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->Name(), "Y");
    EXPECT_EQ(deep->Father()->Name(), "X");
    EXPECT_EQ(HTPath("/X/Y").Create(b), deep);
    // A, B, agent, Prototypes and X. Y lies under X, and the repeated calls found the existing
    // notes instead of adding more.
    EXPECT_EQ(document->Root()->ChildCount(), 5);
}

// The list is narrower than what a path understands: "..", "." and "child[1]" all resolve through
// Get, yet none of them counts as a designator word here.
TEST(PathWords, DesignatorListHoldsTheWordsOnly) {
    for (char const* word : {"previoussibling", "previousSibling", "randomChild", "cover"})
        EXPECT_TRUE(HTPath::IsDesignator(word)) << word;
    for (char const* word : {"lastchild", "..", ".", "child[1]", "children"})
        EXPECT_FALSE(HTPath::IsDesignator(word)) << word;
}

TEST(PathParsing, ArgumentsAndExpressionsAreSplitAsWritten) {
    HTPath parent(" parent(/A/B) ");
    EXPECT_EQ(parent.Text(), "parent");
    EXPECT_EQ(parent.Argument(), "/A/B");
    // An expression is kept whole, brackets included, and leaves the argument empty; a designator
    // word such as "parent" is split from its argument and trimmed.
    HTPath find("find($Name==\"x\")");
    EXPECT_EQ(find.Text(), "find($Name==\"x\")");
    EXPECT_EQ(find.Argument(), "");
    EXPECT_EQ(HTPath("/a(b)").Argument(), "");
    EXPECT_TRUE(parent.IsExpression("  find(x)"));
    EXPECT_FALSE(parent.IsExpression(""));
    EXPECT_EQ(parent.ChildIndex("child[ 3 ]"), "3");
}

}  // namespace
}  // namespace weft
