#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/expressions/AAValue.h"

namespace weft {

class ExpressionToken;

// Makes the node an operator code stands for, in one of several forms (a literal token, one,
// two or three operands, ...). The node families register their makers; a code that a form
// does not accept, or that no family has registered yet, gives null. The operands handed in
// belong to the node from then on.
class AAValueFactory {
public:
    using Node = std::unique_ptr<AAValue>;
    using LiteralMaker = std::function<Node(ExpressionToken const& token)>;
    using QuotedMaker = std::function<Node(ExpressionToken const& token, char quote)>;
    using ReferenceMaker =
        std::function<Node(ExpressionToken const& reference, ExpressionToken const& arguments)>;
    using RegexMaker =
        std::function<Node(std::string const& name, std::string const& pattern, bool caseSensitive)>;
    using UnaryMaker = std::function<Node(Node operand)>;
    using BinaryMaker = std::function<Node(Node left, Node right)>;
    using FlaggedMaker = std::function<Node(Node left, Node right, bool caseSensitive)>;
    using TernaryMaker = std::function<Node(Node first, Node second, Node third)>;

    // Literals: 0 to 3 and 5 to 7.
    static Node Create(int code, ExpressionToken const& token);
    // 1: a quoted text when the quote is not the null character, else a plain one.
    static Node Create(int code, ExpressionToken const& token, char quote);
    // 8: an attribute reference and the text of its parenthesised designator.
    static Node Create(int code, ExpressionToken const& reference, ExpressionToken const& arguments);
    // 4: a word followed by a parenthesised pattern.
    static Node CreateRegex(int code, std::string const& name, std::string const& pattern,
                            bool caseSensitive);
    // 9 to 110 and 144 to 150.
    static Node Create(int code, Node operand);
    // 20, 34, 112 to 117, 120 to 141 and 143.
    static Node Create(int code, Node left, Node right);
    // 111, 118 and 119.
    static Node Create(int code, Node left, Node right, bool caseSensitive);
    // 142.
    static Node Create(int code, Node first, Node second, Node third);

    // A later registration for the same code and form replaces an earlier one. A code the
    // form does not accept is ignored.
    static void RegisterLiteral(int code, LiteralMaker maker);
    static void RegisterQuoted(int code, QuotedMaker maker);
    static void RegisterReference(int code, ReferenceMaker maker);
    static void RegisterRegex(int code, RegexMaker maker);
    static void RegisterUnary(int code, UnaryMaker maker);
    static void RegisterBinary(int code, BinaryMaker maker);
    // The code makes a T from its operand, or from its two operands.
    template <typename T>
    static void RegisterUnary(int code) {
        RegisterUnary(code, [](Node operand) { return std::make_unique<T>(operand.release()); });
    }
    template <typename T>
    static void RegisterBinary(int code) {
        RegisterBinary(
            code, [](Node left, Node right) { return std::make_unique<T>(left.release(), right.release()); });
    }
    static void RegisterFlagged(int code, FlaggedMaker maker);
    static void RegisterTernary(int code, TernaryMaker maker);
};

}  // namespace weft
