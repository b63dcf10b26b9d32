/*
 * Ties operator codes to the node classes that carry them out, with one RegisterUnary call for
 * each pair and the class given as the template argument.
 */
#include "language/nodes/ValueFunctionNodes.h"

#include "language/nodes/AAFormat.h"
#include "language/nodes/ColourFunctions.h"
#include "language/nodes/DateFunctions.h"
#include "language/parser/AAValueFactory.h"
#include "language/parser/OperatorCode.h"

namespace weft {

namespace {

using F = AAValueFactory;

}  // namespace

void RegisterValueFunctionNodes() {
    F::RegisterUnary<AADate>(op::Date);
    // The list function is registered here too, among the date functions.
    F::RegisterUnary<AAList>(op::List);
    F::RegisterUnary<AADay>(op::Day);
    F::RegisterUnary<AAHour>(op::Hour);
    F::RegisterUnary<AAMinute>(op::Minute);
    F::RegisterUnary<AASecond>(op::Second);
    F::RegisterUnary<AAWeekday>(op::Weekday);
    F::RegisterUnary<AAMonth>(op::Month);
    F::RegisterUnary<AAYear>(op::Year);
    F::RegisterUnary<AATime>(op::Time);
    // Singular and plural codes are separate entries with separate classes, so Day and Days must
    // not be exchanged when this table is edited.
    F::RegisterUnary<AADays>(op::Days);
    F::RegisterUnary<AAMinutes>(op::Minutes);
    F::RegisterUnary<AAHours>(op::Hours);
    F::RegisterUnary<AAYears>(op::Years);
    F::RegisterUnary<AASeconds>(op::Seconds);
    F::RegisterUnary<AAMonths>(op::Months);
    F::RegisterUnary<AAFormat>(op::Format);
    F::RegisterUnary<AARGB>(op::RGB);
    F::RegisterUnary<AABrightness>(op::Brightness);
    F::RegisterUnary<AASaturation>(op::Saturation);
    F::RegisterUnary<AAHue>(op::Hue);
    F::RegisterUnary<AARed>(op::Red);
    F::RegisterUnary<AABlue>(op::Blue);
    F::RegisterUnary<AAGreen>(op::Green);
    // The Dot codes have classes of their own and do not share those of the plain hue, saturation
    // and brightness above.
    F::RegisterUnary<AADotHue>(op::DotHue);
    F::RegisterUnary<AADotSaturation>(op::DotSaturation);
    F::RegisterUnary<AADotBrightness>(op::DotBrightness);
}

}  // namespace weft
