/*
 * Fills the node factory's table, tying each operator code to the class whose node is built for
 * it. Functions with several arguments are mostly registered as unary all the same, because their
 * later arguments hang in a chain on the first operand, as the count does in first(path, N). The
 * registration returns nothing; its whole effect is on the factory.
 */
#include "language/functions/WorldFunctions.h"

#include "language/functions/LinkFunctions.h"
#include "language/functions/MeasureFunctions.h"
#include "language/functions/OutsideFunctions.h"
#include "language/functions/PositionTests.h"
#include "language/parser/AAValueFactory.h"
#include "language/parser/OperatorCode.h"

namespace weft {

namespace {

using F = AAValueFactory;
using Node = AAValueFactory::Node;

// Nodes made from one operand and, in their other form, from two.
template <typename T>
void UnaryAndBinary(int code) {
    // The one-operand form passes null for the second part, so T must accept a missing one. The
    // release hands the operand to the new node, which owns it from then on.
    F::RegisterUnary(code, [](Node operand) { return std::make_unique<T>(operand.release(), nullptr); });
    F::RegisterBinary<T>(code);
}

}  // namespace

void RegisterWorldFunctions() {
    F::RegisterUnary<AALinkedTo>(op::LinkedTo);
    F::RegisterUnary<AALinkedFrom>(op::LinkedFrom);
    F::RegisterUnary<AALinkTo>(op::LinkTo);
    F::RegisterUnary<AALinkToOriginal>(op::LinkToOriginal);
    F::RegisterUnary<AAUnlinkTo>(op::UnlinkTo);
    F::RegisterUnary<AALinkFrom>(op::LinkFrom);
    F::RegisterUnary<AALinkFromOriginal>(op::LinkFromOriginal);
    F::RegisterUnary<AAUnlinkFrom>(op::UnlinkFrom);

    // The shell and speak nodes take their second part, input or voice, as a constructor argument
    // of its own, so they need both forms.
    UnaryAndBinary<AAShellValue>(op::Shell);
    F::RegisterUnary<AAExport>(op::Export);
    UnaryAndBinary<AASpeak>(op::Speak);
    F::RegisterUnary<AAPlay>(op::Play);
    F::RegisterUnary<AANotify>(op::Notify);
    F::RegisterUnary<AATwitter>(op::Twitter);

    F::RegisterUnary<AADistance>(op::Distance);
    F::RegisterUnary<AAISBN10>(op::ISBN10);
    F::RegisterUnary<AAISBN13>(op::ISBN13);
    F::RegisterUnary<AAInterval>(op::Interval);

    F::RegisterUnary<AAFirst>(op::First);
    F::RegisterUnary<AALast>(op::Last);
    F::RegisterUnary<AASimilar>(op::Similar);
    F::RegisterUnary<AAIndented>(op::Indented);
    F::RegisterUnary<AADescendedFrom>(op::DescendedFrom);
    F::RegisterUnary<AAContains>(op::Contains);
    F::RegisterUnary<AAInside>(op::Inside);
    F::RegisterUnary<AAWord>(op::Word);
}

}  // namespace weft
