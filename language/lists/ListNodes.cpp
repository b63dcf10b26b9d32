/*
 * Ties the operator codes of the list functions to makers of their nodes. RegisterListNodes hands
 * the value factory a node class for each code, while the three dot aggregates go through
 * ValueOnly, whose maker takes two operands and builds the node from the first alone.
 */
#include "language/lists/ListNodes.h"

#include "language/lists/AASetFun.h"
#include "language/lists/AASort.h"
#include "language/lists/ListOperators.h"
#include "language/parser/AAValueFactory.h"
#include "language/parser/OperatorCode.h"

namespace weft {

namespace {

using F = AAValueFactory;
using Owned = AAValueFactory::Node;

// The dot forms of the list functions read their parentheses but use only the value before
// the dot.
template <typename T>
void ValueOnly(int code) {
    // release gives up the left operand for the new node to hold; the unnamed right one is
    // destroyed with its parameter.
    F::RegisterBinary(code, [](Owned left, Owned) { return std::make_unique<T>(left.release()); });
}

}  // namespace

void RegisterListNodes() {
    F::RegisterBinary<AAAt>(op::At);
    F::RegisterBinary<AAIntersect>(op::Intersect);
    F::RegisterBinary<AAUnique>(op::Unique);
    F::RegisterUnary<AAReverse>(op::Reverse);
    F::RegisterBinary<AASort>(op::Sort);
    F::RegisterBinary<AASortCaseInsensitive>(op::SortCaseInsensitive);
    F::RegisterBinary<AASortNumeric>(op::SortNumeric);
    F::RegisterUnary<AACount>(op::Count);
    F::RegisterUnary<AAMax>(op::Max);
    F::RegisterUnary<AAMin>(op::Min);
    ValueOnly<AADotCount>(op::DotCount);
    ValueOnly<AADotMax>(op::DotMax);
    ValueOnly<AADotMin>(op::DotMin);
}

}  // namespace weft
