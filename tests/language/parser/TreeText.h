#pragma once

#include <string>

#include "model/expressions/AAValue.h"

namespace weft::test {

// A tree written out by its tokens: "(+ 1 (* 2 3))"; an argument chain is joined with ", ".
inline std::string TreeText(AAValue const* node) {
    if (node == nullptr) return "null";
    std::string text;
    if (node->Right() == node) {
        text = node->Token().empty() ? "<>" : node->Token();
    } else if (node->Left() == node) {
        text = "(" + node->Token() + " " + TreeText(node->Right()) + ")";
    } else {
        text = "(" + node->Token() + " " + TreeText(node->Left()) + " " + TreeText(node->Right()) + ")";
    }
    if (AAValue const* next = node->GetNextArgument()) text += ", " + TreeText(next);
    return text;
}

}  // namespace weft::test
