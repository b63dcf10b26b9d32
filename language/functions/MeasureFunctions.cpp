/*
 * Measures things named by its arguments: the distance between two notes, a book number in either
 * form and the time between two dates. Each function evaluates its arguments against the context
 * note and returns text, with a fixed answer when an argument is missing.
 */
#include "language/functions/MeasureFunctions.h"

#include <cmath>

#include "foundation/data/ISBN.h"
#include "foundation/time/STimeInterval.h"
#include "model/attributes/AttributeType.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

struct Centre {
    double x;
    double y;
};

// Xpos and Ypos are taken as the corner from which the size extends. A note at 2, 1 with width 4
// and height 2 has its centre at 4, 2.
Centre CentreOf(Node const* note) {
    return {note->GetDouble("Xpos") + note->GetDouble("Width") / 2,
            note->GetDouble("Ypos") + note->GetDouble("Height") / 2};
}

}  // namespace

std::string AADistance::Value(Node const* note, MatchList& matches) {
    AAValue* first = GetArgument();
    AAValue* second = first != nullptr ? first->GetNextArgument() : nullptr;
    if (second == nullptr) return "0";
    Node const* a = HTPath::Get(note, first->Value(note, matches));
    Node const* b = HTPath::Get(note, second->Value(note, matches));
    if (a == nullptr || b == nullptr) return "0";
    Centre const from = CentreOf(a);
    Centre const to = CentreOf(b);
    // Centres at 4, 2 and 7, 6 differ by 3 and 4, which gives 5.
    return NumberText::Format(std::hypot(to.x - from.x, to.y - from.y), 6);
}

std::string AAISBN10::Value(Node const* note, MatchList& matches) {
    AAValue* number = GetArgument();
    // A missing argument answers kFalse, while a text without a book number gets whatever ISBN
    // returns for it.
    return number != nullptr ? ISBN(number->Value(note, matches)).Isbn10() : kFalse;
}

int AAISBN10::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

std::string AAISBN13::Value(Node const* note, MatchList& matches) {
    AAValue* number = GetArgument();
    return number != nullptr ? ISBN(number->Value(note, matches)).Isbn13() : kFalse;
}

int AAISBN13::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

std::string AAInterval::Value(Node const* note, MatchList& matches) {
    AAValue* start = GetArgument();
    AAValue* end = start != nullptr ? start->GetNextArgument() : nullptr;
    // A missing start also leaves end null, so this one test covers both arguments.
    if (end == nullptr) return kFalse;
    STime const from = start->GetDate(note, matches);
    // The start is subtracted from the end, so an end one minute before the start gives -60
    // seconds.
    return STimeInterval(end->GetDate(note, matches).SecondsSince(from)).ToString();
}

}  // namespace weft
