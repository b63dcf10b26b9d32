/*
 * Reads tokens off the front of rest_: token trims it, tries the operators, then the delimited
 * forms, and takes anything else as a plain name up to the next delimiter. whole_ keeps the full
 * text for Reset.
 */
#include "model/reading/Lexer.h"

namespace weft {

namespace {

constexpr char kSpace[] = " \t\n\r\f\v";

}  // namespace

Lexer::Lexer(std::string text, std::string delimiters)
    : rest_(text), whole_(std::move(text)), delimiters_(std::move(delimiters)) {}

std::string Lexer::Trim(std::string const& text) {
    std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void Lexer::eat_space() {
    rest_ = Trim(rest_);
}

int Lexer::find_operator(std::string& out) {
    eat_space();
    return token(out);
}

int Lexer::token(std::string& out) {
    eat_space();
    if (rest_.empty()) return 0;
    // The first operator added that fits wins, so <= must be added before <.
    for (Token const& op : tokens_) {
        if (rest_.starts_with(op.get())) {
            rest_.erase(0, op.get().size());
            return op.Kind();
        }
    }
    for (Brace const& brace : braces_) {
        if (brace.Opening().empty() || !rest_.starts_with(brace.Opening())) continue;
        // Without its closing character the form takes the rest of the text.
        std::size_t close = rest_.find(brace.Closing(), 1);
        // The search for the closing character skips the first one, so a quote can both open and
        // close a form.
        std::size_t start = brace.Opening().size();
        if (close == std::string::npos) {
            out = rest_.substr(start);
            rest_.clear();
        } else {
            out = rest_.substr(start, close - start);
            rest_.erase(0, close + 1);
        }
        return brace.Kind();
    }
    // Without a delimiter end is npos, and substr and erase take all that is left.
    std::size_t end = rest_.find_first_of(delimiters_);
    out = Trim(rest_.substr(0, end));
    rest_.erase(0, end);
    return 1;
}

}  // namespace weft
