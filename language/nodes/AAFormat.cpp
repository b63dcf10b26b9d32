/*
 * Picks the kind of a value and leaves the writing to FormatByType. A type that is open or plain
 * text is replaced by WhatKind's guess from the evaluated text; other types are used as they are.
 */
#include "language/nodes/AAFormat.h"

#include "foundation/graphics/PColor.h"
#include "language/text/FormatByType.h"
#include "model/attributes/AttributeType.h"

namespace weft {

namespace {

using T = AttributeType;

}  // namespace

std::string AAFormat::Value(Node const* note, MatchList& matches) {
    AAValue* value = GetArgument();
    if (value == nullptr) return kFalse;
    int kind = value->ResultType(note, matches);
    if (kind == kAnyType || kind == T::kString) kind = WhatKind(note, value->Value(note, matches), matches);
    // As a stream writes a fixed-notation number: a negative precision means six digits.
    return FormatByType(kind, value, value->GetNextArgument(), note, matches, 6).value_or(kFalse);
}

int AAFormat::WhatKind(Node const*, std::string const& text, MatchList&) const {
    // The order matters: a list of colours must count as a list, and a colour's name would pass
    // for a date once its letters were scanned.
    if (text.find(';') != std::string::npos) return T::kList;
    PColor colour;
    if (PColor::FromString(text, colour)) return T::kColor;
    if (text.empty()) return T::kNumber;
    bool point = false;
    bool exponent = false;
    char previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        // Only a lower-case "e" can begin an exponent: the scan lets "1e-5" through as a number,
        // but "1E5" leaves as a date at its "E".
        if (c == 'e') {
            if (exponent) return T::kDate;
            exponent = true;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return T::kDate;
        } else if (c == '.') {
            if (point) return kAnyType;
            point = true;
        } else if (c == '-') {
            // The first deciding character wins, so "1-Jan" is left without a kind before its
            // letters are reached.
            if (i != 0 && previous != 'e') return kAnyType;
        }
        previous = c;
    }
    return T::kNumber;
}

}  // namespace weft
