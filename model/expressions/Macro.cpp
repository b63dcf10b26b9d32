#include "model/expressions/Macro.h"

#include "foundation/text/Parser.h"
#include "model/expressions/ArgList.h"

namespace weft {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsEscapable(char c) {
    return c == '"' || c == '$' || c == '\'' || c == '\\';
}

// The highest placeholder that vanishes when its argument is missing.
constexpr std::size_t kLastOptional = 5;

}  // namespace

std::string Macro::Do(ArgList const& arguments) const {
    std::string out;
    out.reserve(text_.size());
    std::size_t const size = text_.size();
    for (std::size_t i = 0; i < size; ++i) {
        char const c = text_[i];
        if (c == '$' && i + 1 < size && IsDigit(text_[i + 1])) {
            std::size_t number = static_cast<std::size_t>(text_[++i] - '0');
            if (i + 1 < size && IsDigit(text_[i + 1])) number = 10 * number + (text_[++i] - '0');
            if (number < arguments.size()) {
                out += Parser::TrimQuotes(arguments.at(static_cast<long>(number)));
            } else if (number > kLastOptional || (i + 1 < size && text_[i + 1] == '.')) {
                out += '$';
                out += std::to_string(number);
            }
        } else if (c == '$' && i + 1 < size) {
            // Any other byte after a dollar sign is written with it, never read as a placeholder.
            out += c;
            out += text_[++i];
        } else if (c == '\\' && i + 1 < size && IsEscapable(text_[i + 1])) {
            out += text_[++i];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace weft
