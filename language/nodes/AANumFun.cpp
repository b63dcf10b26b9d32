/*
 * Serves the mathematical functions with one node class and a table. Each row joins an operator
 * code and a keyword to a lambda without captures, which converts to the plain function pointer
 * the node keeps. RegisterNumericFunctions gives the factory one maker for each row; at
 * evaluation, Value turns the argument's text into a number, calls the function and formats the
 * result.
 */
#include "language/nodes/AANumFun.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <utility>

#include "language/parser/AAValueFactory.h"
#include "language/parser/OperatorCode.h"
#include "model/attributes/AttributeType.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

struct NumericFunction {
    int code;
    char const* keyword;
    AANumFun::Function function;
};

// The trigonometric functions work in radians, so a right angle is sin(radians(90)), which gives
// 1, and log is the natural logarithm. Arguments outside a function's domain give the standard
// results, such as a NaN for sqrt of -1, and these go on to the formatter.
NumericFunction const kFunctions[] = {
    {op::Log, "log", [](double x) { return std::log(x); }},
    {op::Sqrt, "sqrt", [](double x) { return std::sqrt(x); }},
    {op::Abs, "abs", [](double x) { return std::fabs(x); }},
    {op::Sin, "sin", [](double x) { return std::sin(x); }},
    {op::Cos, "cos", [](double x) { return std::cos(x); }},
    {op::Tan, "tan", [](double x) { return std::tan(x); }},
    {op::ArcTan, "atan", [](double x) { return std::atan(x); }},
    {op::Radians, "radians", [](double x) { return x * std::numbers::pi / 180; }},
    {op::Degrees, "degrees", [](double x) { return x * 180 / std::numbers::pi; }},
    {op::Exp, "exp", [](double x) { return std::exp(x); }},
    // Halves round away from zero.
    {op::Round, "round", [](double x) { return std::round(x); }},
    {op::Floor, "floor", [](double x) { return std::floor(x); }},
    {op::Ceil, "ceil", [](double x) { return std::ceil(x); }},
    // A number from 0 to 1 from the process-wide generator, which is never seeded: every launch
    // draws the same sequence. The argument is ignored.
    {op::Rand, "rand", [](double) { return std::rand() / 2147483647.0; }},
};

}  // namespace

AANumFun::AANumFun(std::string keyword, Function function, AAValue* argument)
    : AAUnaryOperator(std::move(keyword), argument), function_(function) {}

std::string AANumFun::Value(Node const* note, MatchList& matches) {
    double const x = NumberText::LeadingDouble(AAUnaryOperator::Value(note, matches));
    // With an argument of 2, sqrt is written as 1.41421.
    return NumberText::Format(function_(x), 6);
}

int AANumFun::ResultType(Node const*, MatchList&) const {
    return AttributeType::kNumber;
}

void RegisterNumericFunctions() {
    for (NumericFunction const& made : kFunctions)
        AAValueFactory::RegisterUnary(made.code, [made](AAValueFactory::Node operand) {
            return std::make_unique<AANumFun>(made.keyword, made.function, operand.release());
        });
}

}  // namespace weft
