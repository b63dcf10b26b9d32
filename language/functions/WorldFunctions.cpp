#include "language/functions/WorldFunctions.h"

#include "language/functions/LinkFunctions.h"
#include "language/functions/OutsideFunctions.h"
#include "language/functions/PositionTests.h"
#include "language/parser/AAValueFactory.h"
#include "language/parser/OperatorCode.h"

namespace weft {

namespace {

using F = AAValueFactory;
using Node = AAValueFactory::Node;

template <typename T>
void Unary(int code) {
    F::RegisterUnary(code, [](Node operand) { return std::make_unique<T>(operand.release()); });
}

// Nodes made from one operand and, in their other form, from two.
template <typename T>
void UnaryAndBinary(int code) {
    F::RegisterUnary(code, [](Node operand) { return std::make_unique<T>(operand.release(), nullptr); });
    F::RegisterBinary(
        code, [](Node left, Node right) { return std::make_unique<T>(left.release(), right.release()); });
}

}  // namespace

void RegisterWorldFunctions() {
    Unary<AALinkedTo>(op::LinkedTo);
    Unary<AALinkedFrom>(op::LinkedFrom);
    Unary<AALinkTo>(op::LinkTo);
    Unary<AALinkToOriginal>(op::LinkToOriginal);
    Unary<AAUnlinkTo>(op::UnlinkTo);
    Unary<AALinkFrom>(op::LinkFrom);
    Unary<AALinkFromOriginal>(op::LinkFromOriginal);
    Unary<AAUnlinkFrom>(op::UnlinkFrom);

    UnaryAndBinary<AAShellValue>(op::Shell);
    Unary<AAExport>(op::Export);
    UnaryAndBinary<AASpeak>(op::Speak);
    Unary<AAPlay>(op::Play);

    Unary<AAFirst>(op::First);
    Unary<AALast>(op::Last);
    Unary<AASimilar>(op::Similar);
    Unary<AAIndented>(op::Indented);
    Unary<AADescendedFrom>(op::DescendedFrom);
    Unary<AAContains>(op::Contains);
    Unary<AAInside>(op::Inside);
    Unary<AAWord>(op::Word);
}

}  // namespace weft
