/*
 * Evaluates a two-operand node in two steps: ArgumentType finds the type the operands share, then
 * Value passes control to the virtual Compute method for that type and turns its result into text.
 * Questions of type and validity recurse through both operands, so their answers are kept in two
 * places: a per-thread table that lasts for one outermost call, and an entry inside the operator,
 * shared by threads, for operands that settle their types. The static helpers at the end read
 * operand texts as numbers, intervals or plain text for the subclasses.
 */
#include "language/operators/AABinaryOperator.h"

#include <absl/container/flat_hash_map.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/text/Parser.h"
#include "foundation/time/STime.h"
#include "foundation/time/STimeInterval.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/expressions/LogicalResult.h"
#include "model/nodes/Node.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

bool IsNumber(int type) {
    return type == T::kNumber || type == T::kUnsigned;
}

// A date result is written as a signed whole number, its fraction dropped; one beyond the
// range of a whole number is written as any other number.
std::string WholeNumber(double number) {
    // Converting a double outside the range of long long is undefined, and 2^63 is the first
    // positive one outside it. Below that, 3.9 is written as "3" and -3.9 as "-3".
    if (!std::isfinite(number) || std::fabs(number) >= 0x1p63) return NumberText::Format(number, 6);
    return std::to_string(static_cast<long long>(std::trunc(number)));
}

// What one evaluation found of an operator's operands for a note. Every level of a chain asks
// after its whole subtree, so asking again at each level made a chain of n operators cost n^3;
// within one evaluation each operator is checked once. An evaluation starts at the outermost
// call into an operator and ends when that call returns: nothing is kept from one to the next.
struct Checked {
    Node const* note = nullptr;
    // Empty means not asked yet, which must stay distinct from a known false.
    std::optional<bool> valid{};
    // The type, found with that match list.
    MatchList const* typedWith = nullptr;
    // Has a meaning only once typedWith is set.
    int type = 0;
};

// The depth counts the EvaluationScope objects alive on this thread; entries are of use only while
// it is above zero.
struct Evaluation {
    int depth = 0;
    absl::flat_hash_map<AABinaryOperator const*, Checked> checked;
};

// One for each thread, so threads that evaluate the same tree need no lock here.
thread_local Evaluation evaluation;

// Nested calls only raise the depth. The scope that brings it back to zero drops the answers, so a
// note or tree changed between two evaluations is not judged by old entries.
class EvaluationScope {
public:
    EvaluationScope() { ++evaluation.depth; }
    ~EvaluationScope() {
        // Clearing an empty table would still wipe its slots, at every evaluation.
        if (--evaluation.depth == 0 && !evaluation.checked.empty()) evaluation.checked.clear();
    }
    EvaluationScope(EvaluationScope const&) = delete;
    EvaluationScope& operator=(EvaluationScope const&) = delete;
};

// The pointer leads into a flat hash map, whose entries move when it grows, so it must be used
// before anything else is inserted.
Checked const* Found(AABinaryOperator const* op, Node const* note) {
    auto found = evaluation.checked.find(op);
    return found != evaluation.checked.end() && found->second.note == note ? &found->second : nullptr;
}

// The operator's entry for the note, emptied when it was for another note.
Checked& Entry(AABinaryOperator const* op, Node const* note) {
    Checked& checked = evaluation.checked[op];
    // Replacing the whole entry drops validity and type together, so neither outlives the note it
    // was found for.
    if (checked.note != note) checked = Checked{note};
    return checked;
}

}  // namespace

// An operator made and destroyed during an evaluation leaves no entry to one made later at the
// same address.
AABinaryOperator::~AABinaryOperator() {
    // At depth zero the table is already empty, so there is nothing to erase.
    if (evaluation.depth > 0) evaluation.checked.erase(this);
}

AABinaryOperator::AABinaryOperator(std::string keyword, AAValue* left, AAValue* right)
    : AAValue(std::move(keyword)), left_(left), right_(right) {}

// Releases the old operand instead of deleting it, because the parser may have placed it elsewhere
// in the tree. The caller must therefore have taken it over already; the new node becomes owned
// here.
void AABinaryOperator::SetLeft(AAValue* node) {
    (void)left_.release();
    left_.reset(node);
    // Makes SettlesType ask again, as the new operand may answer differently.
    settles_.store(-1, std::memory_order_relaxed);
}

void AABinaryOperator::SetRight(AAValue* node) {
    (void)right_.release();
    right_.reset(node);
    settles_.store(-1, std::memory_order_relaxed);
}

bool AABinaryOperator::SettlesType() const {
    int settles = settles_.load(std::memory_order_relaxed);
    // Several threads may get here at once; they reach the same answer from the same operands, so
    // relaxed order is enough.
    if (settles < 0) {
        settles = HasOperands() && left_->SettlesType() && right_->SettlesType() ? 1 : 0;
        settles_.store(settles, std::memory_order_relaxed);
    }
    return settles == 1;
}

bool AABinaryOperator::IsValid(Node const* note) const {
    EvaluationScope scope;
    if (Checked const* checked = Found(this, note); checked != nullptr && checked->valid)
        return *checked->valid;
    bool const valid = HasOperands() && left_->IsValid(note) && right_->IsValid(note);
    // The entry is fetched only after the recursion: the operands insert entries of their own,
    // which could leave an earlier reference dangling.
    Entry(this, note).valid = valid;
    return valid;
}

std::string AABinaryOperator::Error() const {
    if (left_ != nullptr) {
        std::string error = left_->Error();
        if (!error.empty()) return error;
    }
    if (right_ != nullptr) return right_->Error();
    return AAValue::Error();
}

// Tries the entry shared by threads when the note has a registry and both operands settle their
// types. Otherwise it uses the per-evaluation table, where an answer holds for one note and one
// match list.
int AABinaryOperator::ArgumentType(Node const* note, MatchList& matches) const {
    EvaluationScope scope;
    Hypertext const* document = note != nullptr ? note->GetHypertext() : nullptr;
    Props const* registry = document != nullptr ? document->AttributeStorage() : nullptr;
    if (registry != nullptr && SettlesType()) {
        // Both epochs are read before the type is worked out, so a definition changed meanwhile
        // leaves an entry that no longer matches.
        std::uint64_t const names = registry->NamesEpoch();
        std::uint64_t const definitions = Attribute::DefinitionsEpoch();
        std::uint32_t sequence = settled_.sequence.load(std::memory_order_acquire);
        if (sequence % 2 == 0) {
            void const* kept = settled_.registry.load(std::memory_order_relaxed);
            std::uint64_t const keptNames = settled_.names.load(std::memory_order_relaxed);
            std::uint64_t const keptDefinitions = settled_.definitions.load(std::memory_order_relaxed);
            int const type = settled_.type.load(std::memory_order_relaxed);
            // Keeps the four loads above from drifting past the second look at the sequence, which
            // shows that no writer came between them.
            std::atomic_thread_fence(std::memory_order_acquire);
            if (kept == registry && keptNames == names && keptDefinitions == definitions &&
                settled_.sequence.load(std::memory_order_relaxed) == sequence)
                return type;
        }
        int const type = SharedType(note, matches);
        // Kept unless another thread is keeping its own at this moment.
        if (sequence % 2 == 0 &&
            settled_.sequence.compare_exchange_strong(sequence, sequence + 1, std::memory_order_acquire)) {
            // Orders the odd sequence before the stores below, so a reader that picks up a new
            // field also notices that the sequence has moved.
            std::atomic_thread_fence(std::memory_order_release);
            settled_.registry.store(registry, std::memory_order_relaxed);
            settled_.names.store(names, std::memory_order_relaxed);
            settled_.definitions.store(definitions, std::memory_order_relaxed);
            settled_.type.store(type, std::memory_order_relaxed);
            // Even again, for example from 4 through 5 to 6; a reader that started at 4 discards
            // what it read.
            settled_.sequence.store(sequence + 2, std::memory_order_release);
        }
        return type;
    }
    // Match lists are compared by address, so the same note asked about with another list is typed
    // again.
    if (Checked const* checked = Found(this, note); checked != nullptr && checked->typedWith == &matches)
        return checked->type;
    int const type = SharedType(note, matches);
    Checked& checked = Entry(this, note);
    checked.typedWith = &matches;
    checked.type = type;
    return type;
}

// The rules run in order and are not symmetric: a left date, list or set wins over whatever
// differs on the right. A date with a number is thus a date, but a number with a date is untyped
// and goes to ComputeString.
int AABinaryOperator::SharedType(Node const* note, MatchList& matches) const {
    // The base IsValid is true only with both operands present, which the next two lines rely on.
    if (!IsValid(note)) return kAnyType;
    int const l = left_->ResultType(note, matches);
    int const r = right_->ResultType(note, matches);
    if (l == T::kBoolean) return T::kBoolean;
    if (l == r) return l;
    if (l == kAnyType && r == T::kBoolean) return T::kBoolean;
    if (l == T::kDate || l == T::kList || l == T::kSet) return l;
    if (IsNumber(l)) {
        if (r == kAnyType || IsNumber(r)) return l;
        if (r == T::kBoolean || r == T::kInterval || r == T::kString) return r;
        return kAnyType;
    }
    if (IsNumber(r)) {
        if (l == kAnyType) return r;
        if (l == T::kString || l == T::kInterval) return l;
        return kAnyType;
    }
    if (l == T::kString) {
        if (r == T::kDate || r == T::kSet || r == T::kList || r == T::kBoolean || r == kAnyType)
            return T::kString;
        if (r == T::kInterval) return T::kInterval;
        return kAnyType;
    }
    if (l == T::kInterval) return r == T::kString ? T::kInterval : kAnyType;
    if (l == kAnyType) return r;
    // Left types without a rule of their own, such as a colour, survive only beside an untyped
    // right side; two colours were already matched by the equality test.
    return r == kAnyType ? l : kAnyType;
}

std::string AABinaryOperator::Value(Node const* note, MatchList& matches) {
    EvaluationScope scope;
    switch (ArgumentType(note, matches)) {
        case T::kNumber:
        case T::kUnsigned:
            return NumberText::Format(Compute(note, matches), 6);
        case T::kColor:
            return ComputeColor(note, matches);
        case T::kBoolean:
            return Truth(ComputeBoolean(note, matches));
        case T::kDate: {
            double const date = ComputeDate(note, matches);
            // The base ResultType would repeat the date type, so only an override can answer
            // boolean here. ComputeDate's number is then a truth value, not a time.
            if (ResultType(note, matches) == T::kBoolean) return Truth(date != 0);
            return WholeNumber(date);
        }
        case T::kSet:
            return ComputeSet(note, matches);
        case T::kList:
            return ComputeList(note, matches);
        case T::kInterval:
            return ComputeInterval(note, matches);
        case T::kFont:
            return kFalse;
        default:
            return ComputeString(note, matches);
    }
}

std::int32_t AABinaryOperator::GetNum(Node const* note, MatchList& matches) {
    EvaluationScope scope;
    // Compute is called whatever the shared type is. The checks below keep the cast in range: 3e9
    // gives 2147483647, and a NaN or an infinity gives 0.
    double const number = std::trunc(Compute(note, matches));
    if (!std::isfinite(number)) return 0;
    if (number > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (number < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(number);
}

double AABinaryOperator::Eval(AAValue* operand, Node const* note, MatchList& matches) {
    return operand == nullptr ? 0 : NumberOf(operand->Value(note, matches), note);
}

double AABinaryOperator::NumberOf(std::string const& value, Node const* note) {
    std::string const text = Parser::TrimQuotes(value);
    if (text.empty()) return 0;
    // Dates are tried before plain numbers, since a date may begin with digits that would pass for
    // a number.
    if (STime::IsDate(text)) return STime::For(text, const_cast<Node*>(note)).DaysSince(STime::Never());
    if (text[0] == '#') {
        std::uint64_t number = 0;
        // Reading stops at the first character that is not a hexadecimal digit: "#ff" gives 255
        // and "#12zz" gives 18. No digits at all, or a value beyond 64 bits, gives 0.
        auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), number, 16);
        return error == std::errc() ? static_cast<double>(number) : 0;
    }
    return NumberText::LeadingDouble(text);
}

bool AABinaryOperator::EvalBoolean(AAValue* operand, Node const* note, MatchList& matches) {
    return LogicalResult(TextOf(operand, note, matches)).IsTrue();
}

std::string AABinaryOperator::TextOf(AAValue* operand, Node const* note, MatchList& matches) {
    return operand == nullptr ? std::string() : operand->Value(note, matches);
}

double AABinaryOperator::SecondsOf(AAValue* operand, Node const* note, MatchList& matches) {
    return STimeInterval(TextOf(operand, note, matches)).Seconds();
}

std::string AABinaryOperator::Joined(Node const* note, MatchList& matches) {
    if (!HasOperands()) return kSyntaxError;
    // A separate statement, because C++ does not fix which side of + is evaluated first and both
    // operands work on the same match list.
    std::string text = left_->Value(note, matches);
    return text + right_->Value(note, matches);
}

}  // namespace weft
