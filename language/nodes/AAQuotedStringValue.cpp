/*
 * Types a quoted text as a string, even when it looks like a number.
 */
#include "language/nodes/AAQuotedStringValue.h"

#include "model/attributes/AttributeType.h"

namespace weft {

int AAQuotedStringValue::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

}  // namespace weft
