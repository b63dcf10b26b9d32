#pragma once

#include <boost/regex.hpp>
#include <optional>
#include <string>

#include "language/nodes/AAStringValue.h"

namespace weft {

// An attribute tested against a pattern, written as a word and a parenthesised pattern:
// membership for a set attribute, else a regular-expression search whose groups are recorded.
class AARegexValue : public AAStringValue {
public:
    // A pattern the regular-expression library rejects gives a node that is not valid, keeps
    // the library's message and answers false.
    AARegexValue(std::string word, std::string pattern, bool caseSensitive);

    std::string Value(Node const* note, MatchList& matches) override;
    bool IsValid(Node const* note) const override { return regex_.has_value(); }

private:
    std::string const pattern_;
    // Compiled once; searching a compiled expression from several threads at once is safe.
    std::optional<boost::regex> regex_;
};

}  // namespace weft
