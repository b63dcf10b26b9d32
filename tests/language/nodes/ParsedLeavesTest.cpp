/*
 * Checks leaves built by the real parser, from the expression text through to the value, validity
 * and error message. Most tests parse a text into a tree and evaluate it against one note with the
 * fixture's match list, so bindings and groups persist from one evaluation to the next. The last
 * two cover expressions that lead back to themselves, first on one thread and then across two
 * notes on two threads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "language/Language.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/Action.h"
#include "tests/language/LanguageNotes.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// Leaves as the parser makes them from expression texts.
class ParsedLeaves : public test::LanguageNotes {
protected:
    ParsedLeaves() { InstallLanguage(); }
    ~ParsedLeaves() override { Action::Install(nullptr); }

    std::string Evaluate(std::string const& text, Node const* context) {
        std::unique_ptr<AAValue> tree = Action::Parse(text, false);
        // A text that yields no tree gives this marker, so the case fails with a readable message
        // instead of dereferencing null.
        if (!tree) return "(no tree)";
        return tree->Value(context, matches);
    }

    Node* arch = Make("Arch");
};

TEST_F(ParsedLeaves, WordsReferencesAndPatternsEvaluate) {
    arch->SetLong("Width", 3);
    arch->Set("Tags", "a;b");
    arch->Set("Text", "$Width");
    arch->Set("Subtitle", "1+2");
    matches.Bind("x", "5", AttributeType::kNumber);
    struct Case {
        std::string text, value;
    };
    // An unknown reference answers its own text. For eval($Text) the attribute yields "$Width",
    // which is evaluated in turn to 3.
    Case const cases[] = {
        {"x", "5"},
        {"Width", "3"},
        {"red", "red"},
        {"\"Width\"", "Width"},
        {"$Width", "3"},
        {"$Nope", "$Nope"},
        {"Tags(a)", "true"},
        {"Tags(a.*)", ""},
        {"eval($Text)", "3"},
        {"eval(\"/Arch\", $Text)", "3"},
        {"eval(\"1+2\")", "3"},
        {"eval($Subtitle)", "3"},
    };
    for (Case const& c : cases) EXPECT_EQ(Evaluate(c.text, arch), c.value) << c.text;
}

TEST_F(ParsedLeaves, APatternTestFillsTheGroupsThatLaterReferencesRead) {
    EXPECT_EQ(Evaluate("Name(^A)", arch), "true");
    EXPECT_EQ(Evaluate("$0", arch), "A");
    EXPECT_EQ(Evaluate("$2", arch), "$2");
}

// Parsing still produces a tree for a broken reference or pattern. The problem shows only when the
// tree is asked whether it is valid for a note, and Error then describes it.
TEST_F(ParsedLeaves, BrokenReferencesAndPatternsSayWhatIsWrong) {
    std::unique_ptr<AAValue> nope = Action::Parse("$Nope", false);
    ASSERT_TRUE(nope);
    EXPECT_FALSE(nope->IsValid(arch));
    EXPECT_EQ(nope->Error(), "No attribute named $Nope");

    std::unique_ptr<AAValue> pattern = Action::Parse("Name(a[)", false);
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->Value(arch, matches), "");
    EXPECT_FALSE(pattern->IsValid(arch));
    EXPECT_FALSE(pattern->Error().empty());
}

// Evaluating Text yields the same eval call again without end, so only a limit on nesting can stop
// it, and the answer is then empty.
TEST_F(ParsedLeaves, ATextThatEvaluatesItselfEnds) {
    arch->Set("Text", "eval($Text)");
    EXPECT_EQ(Action::Evaluate(arch, "eval($Text)", false), "");
}

// A prototype's display expression is shared by the notes that inherit it; here each note's
// display name reads the other's, and the two are asked for on two threads at once.
TEST_F(ParsedLeaves, NotesSharingADisplayExpressionMayReadEachOther) {
    Node* prototype = Make("Prototype");
    prototype->Set("DisplayExpression", "eval($Text)");
    Node* a = Make("A");
    Node* b = Make("B");
    for (Node* note : {a, b}) note->SetPrototype(prototype);
    // A's shared expression evaluates "$DisplayName(/B)", which runs the same expression for B and
    // yields "Bee". The tree is therefore entered a second time while the first evaluation is
    // still going on.
    a->Set("Text", "$DisplayName(/B)");
    b->Set("Text", "\"Bee\"");
    EXPECT_EQ(a->DisplayName(), "Bee");
    // From here the two names depend on each other in a circle.
    b->Set("Text", "$DisplayName(/A)");

    std::string shownA, shownB;
    test::Gate doneA, doneB;
    std::thread first([&] {
        shownA = a->DisplayName();
        doneA.Open();
    });
    std::thread second([&] {
        shownB = b->DisplayName();
        doneB.Open();
    });
    // The gates are awaited with a time limit before joining, because join would wait for ever if
    // the threads blocked each other.
    if (!doneA.WaitFor(std::chrono::seconds(60)) || !doneB.WaitFor(std::chrono::seconds(60))) {
        ADD_FAILURE() << "display names were still being worked out after a minute";
        std::_Exit(1);  // the threads still use the document: nothing can be torn down
    }
    // Joining comes before the strings are read, since the threads write to them.
    first.join();
    second.join();
    // Only an answer of some kind is required; which text the circle settles on is left open.
    EXPECT_FALSE(shownA.empty());
    EXPECT_FALSE(shownB.empty());
}

}  // namespace
}  // namespace weft
