#pragma once

#include <boost/regex.hpp>
#include <optional>
#include <string>

#include "language/nodes/AAStringValue.h"
#include "language/statements/Assignment.h"

namespace weft {

// An attribute tested against a pattern, written as a word and a parenthesised pattern:
// membership for a set attribute, else a regular-expression search whose groups are recorded.
class AARegexValue : public AAStringValue, public Assignable {
public:
    // A pattern the regular-expression library rejects gives a node that is not valid, keeps
    // the library's message and answers false.
    AARegexValue(std::string word, std::string pattern, bool caseSensitive);

    std::string Value(Node const* note, MatchList& matches) override;
    bool IsValid(Node const* note) const override { return regex_.has_value(); }
    // As a right side, "Word(designator)" copies the designated note's value of the attribute
    // Word; a word that names no attribute, or a designator that names no note, is stored as
    // the word itself.
    std::string DoAssign(Node* target, Node const* context, AttributeToken const& attribute,
                         MatchList& matches) override;

private:
    std::string const pattern_;
    // Compiled once; searching a compiled expression from several threads at once is safe.
    std::optional<boost::regex> regex_;
};

}  // namespace weft
