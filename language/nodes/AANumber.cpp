/*
 * Makes the node for a number literal and types it as a number.
 */
#include "language/nodes/AANumber.h"

#include "model/attributes/AttributeType.h"

namespace weft {

// Token() is read because text has already been moved into the base.
AANumber::AANumber(std::string text) : AAStringValue(std::move(text)), number_(NumberFor(Token())) {}

int AANumber::ResultType(Node const*, MatchList&) const {
    return AttributeType::kNumber;
}

}  // namespace weft
