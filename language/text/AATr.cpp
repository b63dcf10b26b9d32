/*
 * Runs the tr program on the value before the dot and returns what it writes.
 */
#include "language/text/AATr.h"

#include <sstream>

#include "language/shell/Shell.h"
#include "model/attributes/AttributeType.h"
#include "model/nodes/Node.h"

namespace weft {

std::string AATr::Value(Node const* note, MatchList& matches) {
    AAValue* from = FirstArgument();
    // Without a first argument or a note, no program is run.
    if (Left() == nullptr || from == nullptr || note == nullptr) return kFalse;
    AAValue* to = After(from);
    std::string const input = Left()->Value(note, matches);
    // Each argument is an element of its own, so spaces do not split it; a missing second one is
    // passed as empty text.
    std::vector<std::string> const arguments = {"tr", from->Value(note, matches),
                                                to != nullptr ? to->Value(note, matches) : std::string()};
    std::ostringstream out;
    Shell().RunProgram(note->GetHypertext(), arguments, input, "~", out);
    return out.str();
}

int AATr::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

}  // namespace weft
