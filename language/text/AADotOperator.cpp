/*
 * Tells written arguments from the parser's placeholder and gathers the errors of a dot operator's
 * operands.
 */
#include "language/text/AADotOperator.h"

#include "language/nodes/AADefaultValue.h"

namespace weft {

bool AADotOperator::IsWritten(AAValue const* argument) {
    return argument != nullptr && dynamic_cast<AADefaultValue const*>(argument) == nullptr;
}

std::string AADotOperator::Error() const {
    // Left before right, so the value's error hides the arguments' error.
    for (AAValue const* operand : {Left(), Right()}) {
        if (operand == nullptr) continue;
        std::string error = operand->Error();
        if (!error.empty()) return error;
    }
    return AAValue::Error();
}

}  // namespace weft
