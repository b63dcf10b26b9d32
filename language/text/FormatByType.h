#pragma once

#include <optional>
#include <string>

namespace weft {

class AAValue;
class MatchList;
class Node;

// What format() and .format share: a value of a known type written by the format arguments
// that follow it. A colour as "#rrggbb"; a number in the locale's decimal style ("l" or ""),
// its currency style ("$", "$0" for whole amounts rounding halves toward zero) or with digits
// and a width in fixed notation, right-aligned (negativeDigits stands for a negative count); a
// date by the export format given; a list joined by a separator, or wrapped in an opening text,
// item prefix and suffix and closing text, with backslash-n and backslash-t made characters.
// A type without a formatter gives nothing.
std::optional<std::string> FormatByType(int type, AAValue* value, AAValue* format, Node const* note,
                                        MatchList& matches, int negativeDigits);

}  // namespace weft
