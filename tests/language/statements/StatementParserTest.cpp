/*
 * Runs action texts through AgentActionParser at three depths: the whole statement Parse builds,
 * the tokens cut one by one, and the lone operator read by AgentActionOperatorParser. The fixture
 * installs the language and a loop factory, which are shared beyond one parser object, so its
 * destructor takes both out again. Statements are judged by their dynamic type, tokens by
 * comparison with a table. The completion tests need no fixture, since the name lists answer
 * without an installed language.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/Language.h"
#include "language/statements/AAAssign.h"
#include "language/statements/AAExpressionToken.h"
#include "language/statements/AAIf.h"
#include "language/statements/AAVars.h"
#include "language/statements/AgentActionOperatorParser.h"
#include "language/statements/AgentActionParser.h"
#include "language/statements/GuardedAssign.h"
#include "model/expressions/Action.h"

namespace weft {
namespace {

using Names = std::vector<std::string>;

// Stands for the loop statement, recording what the parser handed over.
class Loop : public AAToken {
public:
    // In each initializer the name in parentheses is the parameter, not the field of the same
    // name. The fields are const, so what the parser handed over can't change before a test reads
    // it.
    Loop(bool hasList, std::string variable, bool hasBody)
        : hasList(hasList), variable(std::move(variable)), hasBody(hasBody) {}
    void Apply(Node*, MatchList&) override {}
    bool IsValid(Node const*) const override { return true; }

    bool const hasList;
    std::string const variable;
    bool const hasBody;
};

class StatementParser : public ::testing::Test {
protected:
    StatementParser() {
        InstallLanguage();
        // The factory reduces its arguments to what the tests compare. A body counts as present
        // unless it is a NoAction; a null pointer would count as present too, because casting it
        // also gives null.
        AgentActionParser::InstallEach(
            [](std::unique_ptr<AAValue> list, std::string const& variable, std::shared_ptr<Action> body) {
                return std::make_unique<Loop>(list != nullptr, variable,
                                              std::dynamic_pointer_cast<NoAction>(body) == nullptr);
            });
    }
    // Undoes both installations, so that no later test in this program finds the Loop factory or
    // the language left behind.
    ~StatementParser() override {
        AgentActionParser::InstallEach(nullptr);
        Action::Install(nullptr);
    }
};

// The kind of statement a text gives.
std::string KindOf(AAToken const* statement) {
    // The first match wins, and dynamic_cast also accepts types derived from the one named. The
    // narrower assignments must therefore stay ahead of AAAssign, or an "or" could be reported as
    // a plain "assign".
    if (statement == nullptr) return "none";
    if (dynamic_cast<AAOrAssign const*>(statement)) return "or";
    if (dynamic_cast<AAAndAssign const*>(statement)) return "and";
    if (dynamic_cast<AAAssign const*>(statement)) return "assign";
    if (dynamic_cast<AAIf const*>(statement)) return "if";
    if (dynamic_cast<AAVars const*>(statement)) return "var";
    if (dynamic_cast<AAExpressionToken const*>(statement)) return "expression";
    if (dynamic_cast<Loop const*>(statement)) return "each";
    return "other";
}

TEST_F(StatementParser, TellsTheKindOfEachStatement) {
    struct Case {
        char const* text;
        char const* kind;
    };
    // "none" stands for a null result from Parse. At statement level "$A==5" is an assignment, not
    // a comparison. A name with parentheses gives an expression even if no such function exists,
    // while the bare word "foo" gives nothing.
    Case const cases[] = {
        {"$Name=expression", "assign"},
        {"  $Name = \"a b\"  ", "assign"},
        {"$Name|=x", "or"},
        {"$Name &= x", "and"},
        {"$A==5", "assign"},
        {"$Color(/Notes/A).red=255", "assign"},
        {"if($A){$B=1}else{$B=2}", "if"},
        {"if ($A) {$B=1}", "if"},
        // The token after the then-part is "else if($B)": neither "else" nor nothing.
        {"if($A){$B=1}else if($B){$B=2}", "none"},
        {"var x(3), y", "var"},
        {"var x = 5", "var"},
        // A word that begins with "if" or "var" is cut after the keyword.
        {"iffy(1)", "if"},
        {"variable=1", "var"},
        {"round(1.5)", "expression"},
        {"nosuchfunction(1)", "expression"},
        {"foo", "none"},
        {"", "none"},
        {"$A & B", "none"},
        {"$A &x", "none"},
        {"$Items.each(x){$Text=$Text+x}", "each"},
    };
    for (Case const& each : cases) {
        std::unique_ptr<AAToken> statement = AgentActionParser::Parse(each.text);
        EXPECT_EQ(KindOf(statement.get()), each.kind) << each.text;
    }
}

// The blanks around x in "( x )" are not part of the variable's name.
TEST_F(StatementParser, HandsTheLoopItsListVariableAndBody) {
    std::unique_ptr<AAToken> statement = AgentActionParser::Parse("$Items.each( x ){$Text=$Text+x}");
    auto const* loop = dynamic_cast<Loop const*>(statement.get());
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->hasList);
    EXPECT_EQ(loop->variable, "x");
    EXPECT_TRUE(loop->hasBody);

    // With no factory installed, a well-formed loop parses to null instead of some other
    // statement.
    AgentActionParser::InstallEach(nullptr);
    EXPECT_EQ(AgentActionParser::Parse("$Items.each(x){$Text=x}"), nullptr);
}

TEST_F(StatementParser, CutsTokens) {
    struct Case {
        char const* text;
        Names tokens;
        char const* error;
    };
    // Operators inside parentheses or quotes don't cut, and "\=" puts a plain "=" into the token.
    // "|" and "&" cut only when "=" follows, so "$A|1 & 2" stays whole. Unclosed input still
    // yields a token: "(unclosed" gives "()" and "{unclosed" an empty one, so the error text is
    // what tells failure from the end.
    Case const cases[] = {
        {"$Color(/Notes/A).red=255", {"$Color(/Notes/A).red", "=", "255"}, ""},
        {"if ($A) {x=1} else {y}", {"if", "($A)", "x=1", "else", "y"}, ""},
        {"f(a=(b), \"c)\")=1", {"f(a=(b), \"c)\")", "=", "1"}, ""},
        {"\"a\\\"b\" rest", {"a\"b", "rest"}, ""},
        {"$A\\=B=1", {"$A=B", "=", "1"}, ""},
        {"$A|=1", {"$A", "|=", "1"}, ""},
        {"$A &= 1", {"$A", "&=", "1"}, ""},
        {"$A|1 & 2", {"$A|1 & 2"}, ""},
        {"var x(3), y", {"var", "x(3), y"}, ""},
        {"gift=1", {"gift", "=", "1"}, ""},
        {"{a{b}c}", {"a{b}c"}, ""},
        {"{unclosed", {""}, "unclosed brace"},
        {"(unclosed", {"()"}, "unclosed parenthesis"},
        {"\"open", {"open"}, "unterminated expression: expected \""},
    };
    for (Case const& each : cases) {
        AgentActionParser parser(each.text);
        Names tokens;
        // Token() advances the parser, so it is called just as often as the row has tokens. The
        // further call below must give an empty token, and the error must still be there after it.
        for (std::size_t i = 0; i < each.tokens.size(); ++i) tokens.push_back(parser.Token());
        EXPECT_EQ(tokens, each.tokens) << each.text;
        EXPECT_EQ(parser.Token(), "") << each.text;
        EXPECT_EQ(parser.GetError(), each.error) << each.text;
    }
}

TEST(AssignmentOperator, ReadsOneOperator) {
    struct Case {
        char const* text;
        char const* token;
        char const* error;
    };
    // A lone "&" or "|" is incomplete and named in the message; another character, or no input, is
    // illegal. Leading blanks are skipped, and text after the operator doesn't matter.
    Case const cases[] = {
        {"=", "=", ""},
        {"  |=x", "|=", ""},
        {"&=", "&=", ""},
        {"&x", "", "Incomplete operator:&"},
        {"|", "", "Incomplete operator:|"},
        {"+=", "", "Illegal operator"},
        {"", "", "Illegal operator"},
    };
    for (Case const& each : cases) {
        std::istringstream stream(each.text);
        AgentActionOperatorParser parser(stream);
        EXPECT_EQ(parser.Token(), each.token) << each.text;
        EXPECT_EQ(parser.GetError(), each.error) << each.text;
    }
}

TEST(Completion, OffersNamesHoldingTheText) {
    // These counts change whenever a name is added to or removed from the lists.
    EXPECT_EQ(AgentActionParser::Operators().size(), 95u);
    EXPECT_EQ(AgentActionParser::DotOperators().size(), 46u);
    // The text may stand anywhere in a name, as in "unlinkTo", and case counts, so "Ink" finds
    // nothing.
    EXPECT_EQ(AgentActionParser::OperatorsStartingWith("ink"),
              (Names{"links", "linkedTo", "linkedFrom", "linkTo", "linkToOriginal", "unlinkTo", "linkFrom",
                     "linkFromOriginal", "unlinkFrom"}));
    EXPECT_EQ(AgentActionParser::OperatorsStartingWith("Ink"), Names{});
    // The part before the dot is put back in front of each name offered. Without a dot there is
    // nothing to complete.
    EXPECT_EQ(AgentActionParser::DotOperatorsStartingWith("$Name.sp"), (Names{"$Name.split", "$Name.speak"}));
    EXPECT_EQ(AgentActionParser::DotOperatorsStartingWith("$Name.sp("), Names{});
    EXPECT_EQ(AgentActionParser::DotOperatorsStartingWith("$Name"), Names{});
    // Only the first "." divides.
    EXPECT_EQ(AgentActionParser::DotOperatorsStartingWith("$a.b.c"), Names{});
    EXPECT_EQ(AgentActionParser::DotOperatorsStartingWith("$a.isbn").size(), 2u);
}

}  // namespace
}  // namespace weft
