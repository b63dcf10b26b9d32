/*
 * Writes a value as text according to the type number it is given. FormatByType picks the branch,
 * and the number and list helpers walk on from the format argument through its following arguments
 * to find a width or the wrapping texts. Colours go through NodeLook, numbers through NumberStyles
 * and lists through ArgList. A type without a branch gives nullopt, which a caller can tell apart
 * from an empty text.
 */
#include "language/text/FormatByType.h"

#include "foundation/text/Parser.h"
#include "foundation/time/STime.h"
#include "language/text/NumberStyles.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/AAValue.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/NodeLook.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

AAValue* Next(AAValue const* argument) {
    // Passing null through lets FormatList take three steps along the arguments without a check
    // between them; when they run out early, closing ends up null.
    return argument != nullptr ? argument->GetNextArgument() : nullptr;
}

std::string Escaped(AAValue* argument, Node const* note, MatchList& matches) {
    return Parser::EscapeCharacters(argument->Value(note, matches));
}

std::string FormatNumber(AAValue* value, AAValue* format, Node const* note, MatchList& matches,
                         int negativeDigits) {
    std::string const text = value->Value(note, matches);
    if (format == nullptr) return text;
    double const number = NumberText::LeadingDouble(text);
    std::string const style = format->Value(note, matches);
    if (style.empty() || style == "l" || style == "L") return NumberStyles::Decimal(number);
    if (style == "$") return NumberStyles::Currency(number);
    if (style == "$0") return NumberStyles::WholeCurrency(number);
    // Any style not matched above is read as a count of digits. NumberFor gets the text already
    // evaluated.
    int const digits = format->NumberFor(style);
    AAValue* width = format->GetNextArgument();
    // A count of -1 with negativeDigits 2 gives two digits. Width 0 means no padding.
    return NumberStyles::Fixed(number, digits < 0 ? negativeDigits : digits,
                               width != nullptr ? width->GetNum(note, matches) : 0);
}

std::string FormatList(AAValue* value, AAValue* separator, Node const* note, MatchList& matches) {
    if (separator == nullptr) return AAValue::kFalse;
    ArgList const items(value->Value(note, matches), ';');
    AAValue* prefix = Next(separator);
    AAValue* suffix = Next(prefix);
    AAValue* closing = Next(suffix);
    // Wrapping needs all four arguments; with two or three the extra ones are ignored and the
    // first joins the items. With four, the first is the opening text: "[", "(", ")", "]" turn
    // "a;b" into "[(a)(b)]".
    if (closing == nullptr) return items.ToString(separator->Value(note, matches));
    std::string const before = Escaped(prefix, note, matches);
    std::string const after = Escaped(suffix, note, matches);
    std::string text = Escaped(separator, note, matches);
    for (std::string const& item : items) text += before + item + after;
    return text + Escaped(closing, note, matches);
}

}  // namespace

std::optional<std::string> FormatByType(int type, AAValue* value, AAValue* format, Node const* note,
                                        MatchList& matches, int negativeDigits) {
    switch (type) {
        case T::kColor:
            return NodeLook(note).TranslateColor(value->Value(note, matches)).AsString();
        case T::kNumber:
        case T::kUnsigned:
            return FormatNumber(value, format, note, matches, negativeDigits);
        case T::kDate:
            if (format == nullptr) return AAValue::kFalse;
            return value->GetDate(note, matches).AsExportString(format->Value(note, matches));
        case T::kSet:
        case T::kList:
            return FormatList(value, format, note, matches);
        default:
            return std::nullopt;
    }
}

}  // namespace weft
