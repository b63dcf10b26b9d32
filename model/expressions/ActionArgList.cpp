/*
 * Evaluates one stored item as a number, parsing it anew on each call and giving it fresh
 * bindings.
 */
#include "model/expressions/ActionArgList.h"

#include "foundation/time/STime.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/values/NumberText.h"

namespace weft {

double ActionArgList::GetFor(Node const* note, int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= size()) return 0;
    std::unique_ptr<AAValue> const expression = Action::Parse(at(index), false);
    if (!expression) return 0;
    MatchList matches;
    std::string const value = expression->Value(note, matches);
    // A date must be read back as a date first; the leading number of its text would not be its
    // seconds.
    if (expression->ResultType(note, matches) == AttributeType::kDate)
        return STime::For(value, const_cast<Node*>(note)).SecondsSince1970();
    return NumberText::LeadingDouble(value);
}

}  // namespace weft
