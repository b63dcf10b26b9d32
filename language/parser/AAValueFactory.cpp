/*
 * Turns operator codes into expression nodes through registries of maker functions, one registry
 * for each form of node. A Register call stores a maker under its code; a Create call picks the
 * registry by its arguments, copies the maker out and runs it. The predicates at the top help
 * decide which codes a form accepts, for storing and for finding alike. A maker has to be
 * registered before the first parse that needs it, or that parse gets null.
 */
#include "language/parser/AAValueFactory.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"

namespace weft {

namespace {

// Both ends are included, so the ranges below depend on the numeric order of the codes: a code
// inserted between two ends joins that form.
bool Within(int code, int first, int last) {
    return code >= first && code <= last;
}

bool AcceptsLiteral(int code) {
    return Within(code, op::Invalid, op::Boolean) || Within(code, op::Template, op::Match);
}

bool AcceptsUnary(int code) {
    return Within(code, op::Collect, op::Months) || Within(code, op::Distance, op::Unvisited);
}

bool AcceptsBinary(int code) {
    // Shell and Speak also fall inside a unary range, so the number of operands decides which
    // maker runs.
    return code == op::Shell || code == op::Speak || Within(code, op::Precision, op::DotCount) ||
           Within(code, op::Split, op::GreaterEqual) || code == op::Intersect;
}

bool AcceptsFlagged(int code) {
    // These need a case flag, so the form with two plain operands refuses them.
    return code == op::DotContains || code == op::DotBeginsWith || code == op::DotEndsWith;
}

// The makers of one form, by code. Families register while the language is installed;
// parses on any thread read them.
template <typename Maker>
class Makers {
public:
    explicit Makers(bool (*accepts)(int)) : accepts_(accepts) {}

    void Register(int code, Maker maker) {
        if (!accepts_(code)) return;
        // Exclusive here, shared in Find: parses can look up makers side by side, but not while
        // the map changes.
        std::unique_lock guard(lock_);
        // Replacing a maker affects later lookups only; a copy that Find has already handed out
        // runs on unchanged.
        makers_[code] = std::move(maker);
    }

    // A copy, so that the maker runs without the lock (makers parse, and parses make nodes).
    Maker Find(int code) const {
        if (!accepts_(code)) return nullptr;
        std::shared_lock guard(lock_);
        auto found = makers_.find(code);
        return found == makers_.end() ? nullptr : found->second;
    }

private:
    bool (*accepts_)(int);
    mutable std::shared_mutex lock_;
    std::map<int, Maker> makers_;
};

// A function-local static is built once, on first use, even when threads race for it, so a
// registration works however early it runs.
Makers<AAValueFactory::LiteralMaker>& Literals() {
    static Makers<AAValueFactory::LiteralMaker> makers(AcceptsLiteral);
    return makers;
}

Makers<AAValueFactory::QuotedMaker>& Quoted() {
    static Makers<AAValueFactory::QuotedMaker> makers([](int code) { return code == op::String; });
    return makers;
}

Makers<AAValueFactory::ReferenceMaker>& References() {
    static Makers<AAValueFactory::ReferenceMaker> makers([](int code) { return code == op::Attribute; });
    return makers;
}

Makers<AAValueFactory::RegexMaker>& Regexes() {
    static Makers<AAValueFactory::RegexMaker> makers([](int code) { return code == op::Regex; });
    return makers;
}

Makers<AAValueFactory::UnaryMaker>& Unaries() {
    static Makers<AAValueFactory::UnaryMaker> makers(AcceptsUnary);
    return makers;
}

Makers<AAValueFactory::BinaryMaker>& Binaries() {
    static Makers<AAValueFactory::BinaryMaker> makers(AcceptsBinary);
    return makers;
}

Makers<AAValueFactory::FlaggedMaker>& Flagged() {
    static Makers<AAValueFactory::FlaggedMaker> makers(AcceptsFlagged);
    return makers;
}

Makers<AAValueFactory::TernaryMaker>& Ternaries() {
    static Makers<AAValueFactory::TernaryMaker> makers([](int code) { return code == op::IfExpression; });
    return makers;
}

}  // namespace

AAValueFactory::Node AAValueFactory::Create(int code, ExpressionToken const& token) {
    auto maker = Literals().Find(code);
    // An empty function tests false, so an unaccepted code, an unregistered one and an empty maker
    // all end in null.
    return maker ? maker(token) : nullptr;
}

AAValueFactory::Node AAValueFactory::Create(int code, ExpressionToken const& token, char quote) {
    // Without a quote the token goes to the literal form, whose own code check and registry then
    // apply.
    if (quote == '\0') return Create(code, token);
    auto maker = Quoted().Find(code);
    return maker ? maker(token, quote) : nullptr;
}

AAValueFactory::Node AAValueFactory::Create(int code, ExpressionToken const& reference,
                                            ExpressionToken const& arguments) {
    auto maker = References().Find(code);
    return maker ? maker(reference, arguments) : nullptr;
}

AAValueFactory::Node AAValueFactory::CreateRegex(int code, std::string const& name,
                                                 std::string const& pattern, bool caseSensitive) {
    auto maker = Regexes().Find(code);
    return maker ? maker(name, pattern, caseSensitive) : nullptr;
}

AAValueFactory::Node AAValueFactory::Create(int code, Node operand) {
    auto maker = Unaries().Find(code);
    // The operand was taken by value, so when no maker is found it is destroyed with the call; a
    // null result does not give it back.
    return maker ? maker(std::move(operand)) : nullptr;
}

AAValueFactory::Node AAValueFactory::Create(int code, Node left, Node right) {
    auto maker = Binaries().Find(code);
    return maker ? maker(std::move(left), std::move(right)) : nullptr;
}

AAValueFactory::Node AAValueFactory::Create(int code, Node left, Node right, bool caseSensitive) {
    auto maker = Flagged().Find(code);
    return maker ? maker(std::move(left), std::move(right), caseSensitive) : nullptr;
}

AAValueFactory::Node AAValueFactory::Create(int code, Node first, Node second, Node third) {
    auto maker = Ternaries().Find(code);
    return maker ? maker(std::move(first), std::move(second), std::move(third)) : nullptr;
}

void AAValueFactory::RegisterLiteral(int code, LiteralMaker maker) {
    Literals().Register(code, std::move(maker));
}

void AAValueFactory::RegisterQuoted(int code, QuotedMaker maker) {
    Quoted().Register(code, std::move(maker));
}

void AAValueFactory::RegisterReference(int code, ReferenceMaker maker) {
    References().Register(code, std::move(maker));
}

void AAValueFactory::RegisterRegex(int code, RegexMaker maker) {
    Regexes().Register(code, std::move(maker));
}

void AAValueFactory::RegisterUnary(int code, UnaryMaker maker) {
    Unaries().Register(code, std::move(maker));
}

void AAValueFactory::RegisterBinary(int code, BinaryMaker maker) {
    Binaries().Register(code, std::move(maker));
}

void AAValueFactory::RegisterFlagged(int code, FlaggedMaker maker) {
    Flagged().Register(code, std::move(maker));
}

void AAValueFactory::RegisterTernary(int code, TernaryMaker maker) {
    // Only IfExpression is accepted here; a maker offered under another code is dropped without
    // notice, and Create then gives null.
    Ternaries().Register(code, std::move(maker));
}

}  // namespace weft
