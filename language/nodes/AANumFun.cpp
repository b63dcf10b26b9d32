#include "language/nodes/AANumFun.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "model/attributes/AttributeType.h"
#include "model/values/NumberText.h"

namespace weft {

std::string AANumFun::Value(Node const* note, MatchList& matches) {
    double const x = NumberText::LeadingDouble(AAUnaryOperator::Value(note, matches));
    return NumberText::Format(Compute(x), 6);
}

int AANumFun::ResultType(Node const*, MatchList&) const {
    return AttributeType::kNumber;
}

double AALog::Compute(double x) const {
    return std::log(x);
}
double AASqrt::Compute(double x) const {
    return std::sqrt(x);
}
double AAAbs::Compute(double x) const {
    return std::fabs(x);
}
double AASin::Compute(double x) const {
    return std::sin(x);
}
double AACos::Compute(double x) const {
    return std::cos(x);
}
double AATan::Compute(double x) const {
    return std::tan(x);
}
double AAArcTan::Compute(double x) const {
    return std::atan(x);
}
double AARadians::Compute(double x) const {
    return x * std::numbers::pi / 180;
}
double AADegrees::Compute(double x) const {
    return x * 180 / std::numbers::pi;
}
double AAExp::Compute(double x) const {
    return std::exp(x);
}
double AARound::Compute(double x) const {
    return std::round(x);
}
double AAFloor::Compute(double x) const {
    return std::floor(x);
}
double AACeil::Compute(double x) const {
    return std::ceil(x);
}
double AARand::Compute(double) const {
    return std::rand() / 2147483647.0;
}

}  // namespace weft
