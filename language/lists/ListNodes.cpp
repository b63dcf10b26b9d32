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

template <typename T>
void Unary(int code) {
    F::RegisterUnary(code, [](Owned operand) { return std::make_unique<T>(operand.release()); });
}

template <typename T>
void Binary(int code) {
    F::RegisterBinary(
        code, [](Owned left, Owned right) { return std::make_unique<T>(left.release(), right.release()); });
}

// The dot forms of the list functions read their parentheses but use only the value before
// the dot.
template <typename T>
void ValueOnly(int code) {
    F::RegisterBinary(code, [](Owned left, Owned) { return std::make_unique<T>(left.release()); });
}

}  // namespace

void RegisterListNodes() {
    Binary<AAAt>(op::At);
    Binary<AAIntersect>(op::Intersect);
    Binary<AAUnique>(op::Unique);
    Unary<AAReverse>(op::Reverse);
    Binary<AASort>(op::Sort);
    Binary<AASortCaseInsensitive>(op::SortCaseInsensitive);
    Binary<AASortNumeric>(op::SortNumeric);
    Unary<AACount>(op::Count);
    Unary<AAMax>(op::Max);
    Unary<AAMin>(op::Min);
    ValueOnly<AADotCount>(op::DotCount);
    ValueOnly<AADotMax>(op::DotMax);
    ValueOnly<AADotMin>(op::DotMin);
}

}  // namespace weft
