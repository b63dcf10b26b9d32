#include "language/nodes/ValueFunctionNodes.h"

#include "language/nodes/AAFormat.h"
#include "language/nodes/ColourFunctions.h"
#include "language/nodes/DateFunctions.h"
#include "language/parser/AAValueFactory.h"
#include "language/parser/OperatorCode.h"

namespace weft {

namespace {

template <typename T>
void Unary(int code) {
    AAValueFactory::RegisterUnary(
        code, [](AAValueFactory::Node operand) { return std::make_unique<T>(operand.release()); });
}

}  // namespace

void RegisterValueFunctionNodes() {
    Unary<AADate>(op::Date);
    Unary<AAList>(op::List);
    Unary<AADay>(op::Day);
    Unary<AAHour>(op::Hour);
    Unary<AAMinute>(op::Minute);
    Unary<AASecond>(op::Second);
    Unary<AAWeekday>(op::Weekday);
    Unary<AAMonth>(op::Month);
    Unary<AAYear>(op::Year);
    Unary<AATime>(op::Time);
    Unary<AADays>(op::Days);
    Unary<AAMinutes>(op::Minutes);
    Unary<AAHours>(op::Hours);
    Unary<AAYears>(op::Years);
    Unary<AASeconds>(op::Seconds);
    Unary<AAMonths>(op::Months);
    Unary<AAFormat>(op::Format);
    Unary<AARGB>(op::RGB);
    Unary<AABrightness>(op::Brightness);
    Unary<AASaturation>(op::Saturation);
    Unary<AAHue>(op::Hue);
    Unary<AARed>(op::Red);
    Unary<AABlue>(op::Blue);
    Unary<AAGreen>(op::Green);
    Unary<AADotHue>(op::DotHue);
    Unary<AADotSaturation>(op::DotSaturation);
    Unary<AADotBrightness>(op::DotBrightness);
}

}  // namespace weft
