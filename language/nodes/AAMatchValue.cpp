/*
 * Answers a recorded match group by an index read once from the token, past its first character:
 * "$2" gives 2. Value checks the range at each call, since the match list grows during evaluation.
 */
#include "language/nodes/AAMatchValue.h"

#include "model/expressions/MatchList.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

std::size_t GroupIndex(std::string const& text) {
    if (text.empty()) return 0;
    std::int64_t index = NumberText::LeadingLong(std::string_view(text).substr(1));
    // A negative index becomes the largest size_t, which no list reaches, so Value answers the
    // token.
    return index < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(index);
}

}  // namespace

AAMatchValue::AAMatchValue(std::string text) : AAValue(std::move(text)), index_(GroupIndex(Token())) {}

std::string AAMatchValue::Value(Node const*, MatchList& matches) {
    if (index_ < matches.size()) return matches[index_];
    return Token();
}

}  // namespace weft
