#include "language/nodes/AAFormat.h"

#include "foundation/graphics/PColor.h"
#include "foundation/text/Parser.h"
#include "language/text/NumberStyles.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/NodeLook.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

AAValue* Next(AAValue* argument) {
    return argument != nullptr ? argument->GetNextArgument() : nullptr;
}

}  // namespace

std::string AAFormat::Value(Node const* note, MatchList& matches) {
    AAValue* value = GetArgument();
    if (value == nullptr) return kFalse;
    int kind = value->ResultType(note, matches);
    if (kind == kAnyType || kind == T::kString) kind = WhatKind(note, value->Value(note, matches), matches);
    switch (kind) {
        case T::kColor:
            return FormatColor(note, matches);
        case T::kNumber:
        case T::kUnsigned:
            return FormatNumber(note, matches);
        case T::kDate:
            return FormatDate(note, matches);
        case T::kSet:
        case T::kList:
            return FormatSet(note, matches);
        default:
            return kFalse;
    }
}

std::string AAFormat::FormatSet(Node const* note, MatchList& matches) {
    AAValue* list = GetArgument();
    AAValue* second = Next(list);
    if (second == nullptr) return kFalse;
    ArgList const items(list->Value(note, matches), ';');
    AAValue* third = second->GetNextArgument();
    AAValue* fourth = Next(third);
    AAValue* fifth = Next(fourth);
    if (fifth == nullptr) return items.ToString(second->Value(note, matches));
    auto const escaped = [&](AAValue* part) { return Parser::EscapeCharacters(part->Value(note, matches)); };
    std::string const itemPrefix = escaped(third);
    std::string const itemSuffix = escaped(fourth);
    std::string out = escaped(second);
    for (std::string const& item : items) out += itemPrefix + item + itemSuffix;
    return out + escaped(fifth);
}

std::string AAFormat::FormatNumber(Node const* note, MatchList& matches) {
    AAValue* number = GetArgument();
    if (number == nullptr) return kFalse;
    std::string const text = number->Value(note, matches);
    AAValue* format = number->GetNextArgument();
    if (format == nullptr) return text;
    double const x = NumberText::LeadingDouble(text);
    std::string const style = format->Value(note, matches);
    if (style.empty() || style == "l" || style == "L") return NumberStyles::Decimal(x);
    if (style == "$") return NumberStyles::Currency(x);
    if (style == "$0") return NumberStyles::WholeCurrency(x);
    AAValue* width = format->GetNextArgument();
    // As a stream writes a fixed-notation number: a negative precision means six digits.
    int const digits = NumberFor(style);
    return NumberStyles::Fixed(x, digits < 0 ? 6 : digits,
                               width != nullptr ? width->GetNum(note, matches) : 0);
}

std::string AAFormat::FormatDate(Node const* note, MatchList& matches) {
    AAValue* date = GetArgument();
    AAValue* format = Next(date);
    if (format == nullptr) return kFalse;
    return date->GetDate(note, matches).AsExportString(format->Value(note, matches));
}

std::string AAFormat::FormatColor(Node const* note, MatchList& matches) {
    return NodeLook(note).TranslateColor(GetArgument()->Value(note, matches)).AsString();
}

int AAFormat::WhatKind(Node const*, std::string const& text, MatchList&) const {
    if (text.find(';') != std::string::npos) return T::kList;
    PColor colour;
    if (PColor::FromString(text, colour)) return T::kColor;
    if (text.empty()) return T::kNumber;
    bool point = false;
    bool exponent = false;
    char previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (c == 'e') {
            if (exponent) return T::kDate;
            exponent = true;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return T::kDate;
        } else if (c == '.') {
            if (point) return kAnyType;
            point = true;
        } else if (c == '-') {
            if (i != 0 && previous != 'e') return kAnyType;
        }
        previous = c;
    }
    return T::kNumber;
}

}  // namespace weft
