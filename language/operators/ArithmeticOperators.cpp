/*
 * Supplies the arithmetic of the four basic operators by overriding typed Compute methods; the
 * base class decides which one runs from the type the operands share. Operands mostly arrive
 * through the base helpers, which read a missing one as empty text or zero, while methods that
 * call Left or Right directly check HasOperands first. Results go back as numbers or finished
 * text, and the base class formats the numbers.
 */
#include "language/operators/ArithmeticOperators.h"

#include <cmath>

#include "foundation/time/STime.h"
#include "foundation/time/STimeInterval.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/SetList.h"

namespace weft {

namespace {

bool IsInterval(AAValue* operand, Node const* note, MatchList& matches) {
    return operand->ResultType(note, matches) == AttributeType::kInterval;
}

// Needs a non-empty text, since its size is a divisor below. Dividing the limit avoids the
// overflow that multiplying could cause: three bytes may be repeated 349525 times, and once more
// gives the error.
std::string Repeated(std::string const& text, long count) {
    // The caller filters out only zero, so a negative count does arrive and yields the empty text.
    if (count <= 0) return {};
    auto const times = static_cast<std::size_t>(count);
    if (times > AAMultiply::kRepetitionLimit / text.size()) return AAMultiply::kTextTooLong;
    std::string result;
    result.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) result += text;
    return result;
}

}  // namespace

double AAPlus::Compute(Node const* note, MatchList& matches) {
    // The left value is stored first so that the left operand is evaluated before the right one,
    // as in Joined.
    double const left = Eval(Left(), note, matches);
    return left + Eval(Right(), note, matches);
}

bool AAPlus::ComputeBoolean(Node const* note, MatchList& matches) {
    // A true left side leaves the right operand unevaluated.
    return EvalBoolean(Left(), note, matches) || EvalBoolean(Right(), note, matches);
}

double AAPlus::ComputeDate(Node const* note, MatchList& matches) {
    if (!HasOperands()) return 0;
    STime const date = Left()->GetDate(note, matches);
    // An interval is added in seconds, while any other right side is handed as text to STime::Add.
    // Both ways answer in seconds since 1970.
    if (IsInterval(Right(), note, matches))
        return date.SecondsSince1970() + SecondsOf(Right(), note, matches);
    return date.Add(Right()->Value(note, matches)).SecondsSince1970();
}

std::string AAPlus::ComputeSet(Node const* note, MatchList& matches) {
    SetList set(TextOf(Left(), note, matches), ';');
    set.Add(TextOf(Right(), note, matches), ';');
    return set.ToString(";");
}

std::string AAPlus::ComputeList(Node const* note, MatchList& matches) {
    ArgList list(TextOf(Left(), note, matches), ';');
    list.Add(TextOf(Right(), note, matches), ';');
    return list.ToString(";");
}

std::string AAPlus::ComputeInterval(Node const* note, MatchList& matches) {
    double const left = SecondsOf(Left(), note, matches);
    return STimeInterval(left + SecondsOf(Right(), note, matches)).ToString();
}

double AAMinus::Compute(Node const* note, MatchList& matches) {
    double const left = Eval(Left(), note, matches);
    return left - Eval(Right(), note, matches);
}

double AAMinus::ComputeDate(Node const* note, MatchList& matches) {
    if (!HasOperands()) return 0;
    if (IsInterval(Right(), note, matches))
        return Left()->GetDate(note, matches).SecondsSince1970() - SecondsOf(Right(), note, matches);
    std::string const right = Right()->Value(note, matches);
    // Two dates: the days between them.
    if (STime::CanBeDate(right)) return std::round(Eval(Left(), note, matches) - NumberOf(right, note));
    // The sign goes before the whole text, so "2 days" reaches Add as "-2 days".
    return Left()->GetDate(note, matches).Add("-" + right).SecondsSince1970();
}

std::string AAMinus::ComputeSet(Node const* note, MatchList& matches) {
    SetList set(TextOf(Left(), note, matches), ';');
    set.Remove(TextOf(Right(), note, matches), ';');
    return set.ToString(";");
}

std::string AAMinus::ComputeList(Node const* note, MatchList& matches) {
    ArgList list(TextOf(Left(), note, matches), ';');
    // The temporary list is the range expression itself, so it lives until the loop ends.
    for (auto const& item : ArgList(TextOf(Right(), note, matches), ';')) list.RemoveOne(item);
    return list.ToString(";");
}

std::string AAMinus::ComputeInterval(Node const* note, MatchList& matches) {
    double const left = SecondsOf(Left(), note, matches);
    return STimeInterval(left - SecondsOf(Right(), note, matches)).ToString();
}

std::string AAMinus::ComputeString(Node const* note, MatchList& matches) {
    if (!HasOperands()) return kSyntaxError;
    std::string const left = Left()->Value(note, matches);
    return left + "-" + Right()->Value(note, matches);
}

double AAMultiply::Compute(Node const* note, MatchList& matches) {
    double const left = Eval(Left(), note, matches);
    return left * Eval(Right(), note, matches);
}

std::string AAMultiply::ComputeInterval(Node const* note, MatchList& matches) {
    double const left = SecondsOf(Left(), note, matches);
    // Both factors are taken in seconds: 120 and 3 make an interval of 360 seconds.
    return STimeInterval(left * SecondsOf(Right(), note, matches)).ToString();
}

std::string AAMultiply::ComputeString(Node const* note, MatchList& matches) {
    if (!HasOperands()) return kSyntaxError;
    std::string const left = Left()->Value(note, matches);
    std::string const right = Right()->Value(note, matches);
    // Returning early for an empty side also keeps Repeated from dividing by a size of zero.
    if (left.empty()) return right;
    if (right.empty()) return left;
    // Passes the error on before looking for a count; otherwise a further "* 3" would repeat the
    // message three times.
    if (left == kTextTooLong || right == kTextTooLong) return kTextTooLong;
    // The count is whichever side reads as a non-zero whole number, the left one first.
    if (std::int32_t const times = NumberFor(left); times != 0) return Repeated(right, times);
    if (std::int32_t const times = NumberFor(right); times != 0) return Repeated(left, times);
    // Zero does not count as a repetition, so when both sides read as zero the texts are joined:
    // "ab" and "cd" give "abcd".
    return left + right;
}

double AADivide::Compute(Node const* note, MatchList& matches) {
    double const left = Eval(Left(), note, matches);
    // Dividing by zero gives an infinity, or NaN for zero by zero, and GetNum turns either into 0.
    return left / Eval(Right(), note, matches);
}

std::string AADivide::ComputeInterval(Node const* note, MatchList& matches) {
    double const left = SecondsOf(Left(), note, matches);
    return STimeInterval(left / SecondsOf(Right(), note, matches)).ToString();
}

}  // namespace weft
