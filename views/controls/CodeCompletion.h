#pragma once

#include <string>
#include <vector>

namespace weft {

class Hypertext;

// What a code field offers for the word being typed, chosen by what stands just before it:
// attribute names after "$" (operators and functions without a valid document), dot operators
// for a word holding a period, nothing inside a quoted string, otherwise the operators and
// functions. Nothing is ever preselected.
std::vector<std::string> CodeCompletions(Hypertext* hypertext, std::string const& text, std::size_t wordStart,
                                         std::size_t wordLength);

}  // namespace weft
