/*
 * Parses expression texts with Action::Parse and checks what comes back: the shape of the tree,
 * its value, its validity and its error text. The fixture installs the language for each test and
 * takes it out again afterwards, so all parsing here happens between those two steps. Shapes are
 * compared as the text that test::TreeText writes; other tests walk the tree through Right,
 * GetArgument and GetNextArgument, or let Action::Evaluate parse and compute in one call. The last
 * two tests pin the limits on nesting and on operators.
 */
#include <gtest/gtest.h>

#include <string>

#include "language/Language.h"
#include "language/nodes/AARegexValue.h"
#include "language/parser/AgentActionExpressionParser.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "tests/language/LanguageNotes.h"
#include "tests/language/parser/TreeText.h"

namespace weft {
namespace {

class ExpressionParsing : public test::LanguageNotes {
protected:
    ExpressionParsing() { InstallLanguage(); }
    // Action::Install is static, so what the constructor installed would outlast the fixture
    // without this call.
    ~ExpressionParsing() override { Action::Install(nullptr); }

    static std::string Tree(std::string const& text) {
        std::unique_ptr<AAValue> tree = Action::Parse(text, false);
        return test::TreeText(tree.get());
    }
};

// "1 + 2 * 3": after "1 + 2" the root is "+", and "*" takes over its right operand, giving (+ 1 (*
// 2 3)). "8 - 4 - 2" has equal priorities, so the finished (- 8 4) becomes the left operand.
TEST_F(ExpressionParsing, ComposesByPriorityLookingOnlyAtTheRoot) {
    struct Case {
        char const* text;
        char const* tree;
    };
    // In "$A.nosuch" the word after the dot becomes the node and "$A" its argument, hence "nosuch,
    // $A". The empty text still gives a node, which TreeText prints as "<>".
    Case const cases[] = {
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"1 * 2 + 3", "(+ (* 1 2) 3)"},
        {"8 - 4 - 2", "(- (- 8 4) 2)"},
        // "*" meets the root "==" and takes its whole right operand.
        {"$A == $B + 1 * 2", "(== $A (* (+ $B 1) 2))"},
        {"$A & $B == 1", "(& $A (== $B 1))"},
        {"a - 5", "(- a 5)"},
        // The second "&" is the right operand; "$B" then stops the parse.
        {"$A && $B", "(& $A &)"},
        {"+5", "+5"},
        {"\"a\" \"b\"", "a"},
        {"$A .5", "$A"},
        {"hello world", "hello world"},
        {"$A, b, 3", "$A, b, 3"},
        {"$A.nosuch", "nosuch, $A"},
        {"", "<>"},
        {"eval(1 + 2)", "(eval (+ 1 2))"},
        {"eval(/a/b, $Name, 2)", "(eval /a/b, $Name, 2)"},
    };
    for (Case const& each : cases) EXPECT_EQ(Tree(each.text), each.tree) << each.text;
}

TEST_F(ExpressionParsing, EvaluatesEndToEnd) {
    Node* note = Make("Arch");
    struct Case {
        char const* text;
        char const* value;
    };
    // Quotes make "3" a text, so "+" joins it to "34" instead of adding. Broken input ends in two
    // ways: ".size" evaluates to its error message, while "sum(children)" evaluates to nothing. In
    // "$A + (1" the unclosed operand adds nothing to the left side.
    Case const cases[] = {
        {"1 + 2 * 3", "7"},
        {"2/3", "0.666667"},
        {"\"3\"+4", "34"},
        {"3==3", "1"},
        {"eval(\"1+2\")", "3"},
        {"$Name", "Arch"},
        {".size", "syntax error: .size"},
        {"", ""},
        {"sum(children)", ""},
        {"$A + (1", "$A"},
    };
    for (Case const& each : cases) EXPECT_EQ(Action::Evaluate(note, each.text), each.value) << each.text;
}

TEST_F(ExpressionParsing, KeepsWhatItCannotReadAsInvalidNodes) {
    struct Case {
        char const* text;
        char const* error;
    };
    Case const cases[] = {
        {"sum(children)", "sum: syntax error"},
        {"collect_if(children, $A)", "collect_if: syntax error"},
        {"eval", "eval: syntax error"},
        {"action()", "action: syntax error"},
        {"values", "syntax error: values"},
        {"runCommand", "shell: syntax error"},
        {"exportedString()", "export: syntax error"},
        {"links(x)", "links: syntax error"},
    };
    for (Case const& each : cases) {
        std::unique_ptr<AAValue> tree = Action::Parse(each.text, false);
        // A failed parse still returns a node; the null check is fatal because the next lines
        // dereference it. The prefix of the error is not always the word written: "runCommand"
        // reports as "shell".
        ASSERT_NE(tree, nullptr) << each.text;
        EXPECT_FALSE(tree->IsValid(nullptr)) << each.text;
        EXPECT_EQ(tree->Error(), each.error) << each.text;
    }
    // After a sub-parser fails, every operand made is invalid and says why.
    std::unique_ptr<AAValue> tree = Action::Parse("$A + (1", false);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Right()->Error(), "syntax error: unclosed parenthesis");
}

TEST_F(ExpressionParsing, WordsFollowedByParenthesesArePatternTests) {
    for (char const* text : {"Rgb(1,2,3)", "Name(^A)", "Nope (x)"}) {
        std::unique_ptr<AAValue> tree = Action::Parse(text, false);
        EXPECT_NE(dynamic_cast<AARegexValue*>(tree.get()), nullptr) << text;
    }
    Node* note = Make("Arch");
    MatchList matches;
    // A match evaluates to "true", a miss to the empty text and not to "false".
    EXPECT_EQ(Action::Evaluate(note, "Name(^A)", matches), "true");
    EXPECT_EQ(Action::Evaluate(note, "Name(^B)"), "");
}

TEST_F(ExpressionParsing, StopsNestingBeforeTheStackDoes) {
    std::string text = "1";
    // The 400 levels must stay above kMaxNesting; otherwise the innermost node would be the plain
    // "1" and carry no error.
    for (int i = 0; i < 400; ++i) text = "eval(" + text + ")";
    std::unique_ptr<AAValue> tree = Action::Parse(text, false);
    ASSERT_NE(tree, nullptr);
    AAValue const* node = tree.get();
    int depth = 0;
    // Each eval holds the next one as its argument, so the walk ends at the node where parsing
    // gave up.
    while (node->GetArgument() != nullptr) {
        node = node->GetArgument();
        ++depth;
    }
    EXPECT_LE(depth, AgentActionExpressionParser::kMaxNesting);
    EXPECT_EQ(node->Error(), "syntax error: nesting too deep");
}

TEST_F(ExpressionParsing, PastTheOperatorLimitTheWholeExpressionIsAnError) {
    constexpr int kLimit = AgentActionExpressionParser::kMaxOperators;
    // A count of n terms gives n - 1 operators, so kLimit + 1 terms are the longest sum still
    // accepted, and its value equals the number of terms.
    auto const joined = [](std::string const& term, std::string const& joint, int count) {
        std::string text = term;
        for (int i = 1; i < count; ++i) text += joint + term;
        return text;
    };
    Node* note = Make("Arch");
    std::string const atLimit = joined("1", "+", kLimit + 1);
    EXPECT_EQ(Action::Evaluate(note, atLimit), std::to_string(kLimit + 1));
    // In the last text each half stays under the limit alone. With a limit of 10, each half has 6
    // terms and 5 operators, and the "+" between them makes 11, so the count has to run on across
    // parentheses.
    for (std::string const& text : {
             joined("1", "+", 1001),
             // Every term true but the last: a cut tree would answer true.
             joined("1=1", " & ", 200) + " & 1=2",
             "(" + joined("1", "+", kLimit + 2) + ")",
             "(" + joined("1", "+", kLimit / 2 + 1) + ") + " + joined("1", "+", kLimit / 2 + 1),
         }) {
        std::unique_ptr<AAValue> tree = Action::Parse(text, false);
        ASSERT_NE(tree, nullptr) << text.substr(0, 40);
        EXPECT_FALSE(tree->IsValid(note)) << text.substr(0, 40);
        EXPECT_EQ(tree->Error(), "syntax error: nesting too deep") << text.substr(0, 40);
        EXPECT_EQ(tree->Value(note, matches), "") << text.substr(0, 40);
    }
    // The count starts again with the next expression.
    EXPECT_EQ(Action::Evaluate(note, atLimit), std::to_string(kLimit + 1));
    // A long argument list is a chain, not a nesting.
    std::string list = "eval(x";
    for (int i = 0; i < 2000; ++i) list += ", " + std::to_string(i);
    std::unique_ptr<AAValue> tree = Action::Parse(list + ")", false);
    int length = 0;
    // The first "x" and the 2000 numbers make 2001 arguments.
    for (AAValue const* each = tree->GetArgument(); each != nullptr; each = each->GetNextArgument()) ++length;
    EXPECT_EQ(length, 2001);
}

}  // namespace
}  // namespace weft
