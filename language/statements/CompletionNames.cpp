/*
 * Supplies the names offered while code is being typed and picks out those that fit the text so
 * far. Two fixed lists hold the functions and the dot operators, and each has a search that walks
 * it from front to back, so the order of a list is the order of its suggestions. The searches keep
 * no state between calls. Token and Statement do not consult these lists: a name added here is
 * offered, but gains no meaning in the parser from that.
 */
#include "language/statements/AgentActionParser.h"

namespace weft {

// The list is built on the first call and shared by later ones; the language makes that first
// construction happen once even when several threads arrive together. Being const, it can then be
// read without a lock.
std::vector<std::string> const& AgentActionParser::Operators() {
    // Related names stand together rather than in alphabetical order, and sorting them would
    // reorder what the user is offered. Names are written without parentheses, and the search
    // returns them in just that form.
    static std::vector<std::string> const names = {"log",
                                                   "sqrt",
                                                   "abs",
                                                   "cos",
                                                   "sin",
                                                   "tan",
                                                   "atan",
                                                   "degrees",
                                                   "pow",
                                                   "exp",
                                                   "radians",
                                                   "round",
                                                   "floor",
                                                   "ceil",
                                                   "rand",
                                                   "mod",
                                                   "rgb",
                                                   "brightness",
                                                   "saturation",
                                                   "hue",
                                                   "date",
                                                   "list",
                                                   "day",
                                                   "minute",
                                                   "second",
                                                   "hour",
                                                   "month",
                                                   "year",
                                                   "days",
                                                   "minutes",
                                                   "hours",
                                                   "months",
                                                   "years",
                                                   "seconds",
                                                   "time",
                                                   "collect",
                                                   "find",
                                                   "collect_if",
                                                   "links",
                                                   "count",
                                                   "max",
                                                   "min",
                                                   "sum",
                                                   "sum_if",
                                                   "avg",
                                                   "avg_if",
                                                   "every",
                                                   "any",
                                                   "format",
                                                   "do",
                                                   "runCommand",
                                                   "exportedString",
                                                   "urlEncode",
                                                   "attributeEncode",
                                                   "jsonEncode",
                                                   "escapeHTML",
                                                   "locale",
                                                   "utf8",
                                                   "idEncode",
                                                   "lastWord",
                                                   "firstWord",
                                                   "uppercase",
                                                   "lowercase",
                                                   "capitalize",
                                                   "speak",
                                                   "play",
                                                   "substr",
                                                   "eval",
                                                   "values",
                                                   "action",
                                                   "if",
                                                   "descendedFrom",
                                                   "inside",
                                                   "contains",
                                                   "first",
                                                   "last",
                                                   "linkedTo",
                                                   "linkedFrom",
                                                   "linkTo",
                                                   "linkToOriginal",
                                                   "unlinkTo",
                                                   "linkFrom",
                                                   "linkFromOriginal",
                                                   "unlinkFrom",
                                                   "indented",
                                                   "similarTo",
                                                   "word",
                                                   "between",
                                                   "distance",
                                                   "notify",
                                                   "twitter",
                                                   "interval",
                                                   "guard",
                                                   "visited",
                                                   "unvisited"};
    // A reference to the static list, so it stays valid after the call and nothing is copied.
    return names;
}

// Kept apart from the functions because a name may work in one form only: "red", "green" and
// "blue" stand here alone, while "hue", "format" and "substr" are in both lists. A name that
// should be offered in both forms has to be entered twice. The names carry no leading dot;
// DotOperatorsStartingWith supplies it from the typed text.
std::vector<std::string> const& AgentActionParser::DotOperators() {
    static std::vector<std::string> const names = {
        "contains", "icontains",  "format", "toNumber",  "size",       "empty",      "substr",    "tr",
        "replace",  "split",      "at",     "intersect", "sort",       "isort",      "nsort",     "unique",
        "reverse",  "paragraphs", "words",  "lowercase", "uppercase",  "capitalize", "speak",     "play",
        "json",     "year",       "month",  "day",       "hour",       "minute",     "second",    "weekday",
        "red",      "blue",       "green",  "hue",       "saturation", "brightness", "precision", "isbn10",
        "isbn13",   "min",        "max",    "count",     "beginsWith", "endsWith"};
    return names;
}

// The match may lie anywhere in a name, not just at its start: "min" gives "minute", "minutes" and
// "min", in list order. Case counts, so "Word" finds "lastWord" and "firstWord" but not "word". An
// empty text is found in every name and gives the whole list; a text that fits nothing gives an
// empty vector.
std::vector<std::string> AgentActionParser::OperatorsStartingWith(std::string const& text) {
    std::vector<std::string> found;
    for (std::string const& name : Operators())
        if (name.find(text) != std::string::npos) found.push_back(name);
    return found;
}

// Each answer is the whole text with its tail replaced, ready to stand in place of what was typed:
// "$Text.case" gives "$Text.lowercase" and "$Text.uppercase".
std::vector<std::string> AgentActionParser::DotOperatorsStartingWith(std::string const& text) {
    std::vector<std::string> found;
    // The first dot divides the text. With a second one, as in "$A.b.c", the tail is "b.c", and
    // since no dot operator contains a dot, nothing is found.
    std::size_t const dot = text.find('.');
    // A "(" anywhere ends the search, before the dot as well as after it, so "f(x).si" gets no
    // suggestions.
    if (dot == std::string::npos || text.find('(') != std::string::npos) return found;
    // The dot stays with the head, so the name can simply be appended to it below.
    std::string const head = text.substr(0, dot + 1);
    // When the dot is the last character, this is the empty text, which matches every name:
    // "$Name." offers the complete list of dot operators.
    std::string const tail = text.substr(dot + 1);
    for (std::string const& name : DotOperators())
        if (name.find(tail) != std::string::npos) found.push_back(head + name);
    return found;
}

}  // namespace weft
