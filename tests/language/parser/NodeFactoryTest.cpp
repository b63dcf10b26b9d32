/*
 * Calls the overloads of AAValueFactory::Create directly, with no parser in between and the
 * language installed around each test. String leaves made from a token serve as operands for the
 * forms that take nodes. A null result means that the form called does not make nodes of that
 * code.
 */
#include <gtest/gtest.h>

#include "language/Language.h"
#include "language/nodes/AAQuotedStringValue.h"
#include "language/nodes/AAStringValue.h"
#include "language/parser/AAValueFactory.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"
#include "model/expressions/MatchList.h"

namespace weft {
namespace {

using Node = AAValueFactory::Node;

Node Leaf(char const* text) {
    return AAValueFactory::Create(op::String, ExpressionToken(text));
}

class NodeFactory : public ::testing::Test {
protected:
    NodeFactory() { InstallLanguage(); }
    ~NodeFactory() override { Action::Install(nullptr); }
};

TEST_F(NodeFactory, EachFormMakesOnlyItsOwnCodes) {
    // "+" needs two operands, so the form with one gives null. The same code succeeds below with
    // two leaves.
    EXPECT_EQ(AAValueFactory::Create(op::Plus, Leaf("a")), nullptr);
    EXPECT_EQ(AAValueFactory::Create(op::Collect, Leaf("a"), Leaf("b")), nullptr);
    EXPECT_EQ(AAValueFactory::Create(op::IfExpression, Leaf("a"), Leaf("b")), nullptr);
    EXPECT_EQ(AAValueFactory::Create(op::Plus, Leaf("a"), Leaf("b"), true), nullptr);
    EXPECT_EQ(AAValueFactory::Create(op::Regex, ExpressionToken("a")), nullptr);
    // The form with a quote character makes texts, not numbers.
    EXPECT_EQ(AAValueFactory::Create(op::Number, ExpressionToken("a"), '"'), nullptr);
    EXPECT_NE(AAValueFactory::Create(op::Plus, Leaf("a"), Leaf("b")), nullptr);
    EXPECT_NE(AAValueFactory::Create(op::Eval, Leaf("a")), nullptr);
}

TEST_F(NodeFactory, MakesQuotedTextsOnlyWithAQuote) {
    // A null character stands for "no quote" and gives the plain string node.
    Node plain = AAValueFactory::Create(op::String, ExpressionToken("a"), '\0');
    Node quoted = AAValueFactory::Create(op::String, ExpressionToken("a"), '\'');
    EXPECT_EQ(dynamic_cast<AAQuotedStringValue*>(plain.get()), nullptr);
    // The cast above would also give null for a missing node; this one proves that a string node
    // was made.
    EXPECT_NE(dynamic_cast<AAStringValue*>(plain.get()), nullptr);
    ASSERT_NE(dynamic_cast<AAQuotedStringValue*>(quoted.get()), nullptr);
    EXPECT_EQ(dynamic_cast<AAQuotedStringValue*>(quoted.get())->GetQuote(), '\'');
}

TEST_F(NodeFactory, InvalidNodesKeepTheirText) {
    Node invalid = AAValueFactory::Create(op::Invalid, ExpressionToken("syntax error"));
    MatchList matches;
    // The text is kept for Error() and does not turn up as the value.
    EXPECT_EQ(invalid->Value(nullptr, matches), "");
    EXPECT_FALSE(invalid->IsValid(nullptr));
    EXPECT_EQ(invalid->Error(), "syntax error");
}

}  // namespace
}  // namespace weft
