#include "language/text/AADotFormat.h"

#include "foundation/text/Parser.h"
#include "foundation/time/STime.h"
#include "language/text/NumberStyles.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/NodeLook.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

std::string Escaped(AAValue* argument, Node const* note, MatchList& matches) {
    return Parser::EscapeCharacters(argument->Value(note, matches));
}

}  // namespace

std::string AADotFormat::Value(Node const* note, MatchList& matches) {
    if (Left() == nullptr) return kFalse;
    switch (Left()->ResultType(note, matches)) {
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
            return Left()->Value(note, matches);
    }
}

int AADotFormat::ResultType(Node const*, MatchList&) const {
    return T::kString;
}

std::string AADotFormat::FormatColor(Node const* note, MatchList& matches) {
    return NodeLook(note).TranslateColor(Left()->Value(note, matches)).AsString();
}

std::string AADotFormat::FormatDate(Node const* note, MatchList& matches) {
    AAValue* format = FirstArgument();
    if (format == nullptr) return kFalse;
    return Left()->GetDate(note, matches).AsExportString(format->Value(note, matches));
}

std::string AADotFormat::FormatNumber(Node const* note, MatchList& matches) {
    std::string const text = Left()->Value(note, matches);
    AAValue* format = FirstArgument();
    if (format == nullptr) return text;
    double const number = NumberText::LeadingDouble(text);
    std::string const style = format->Value(note, matches);
    if (style == "l" || style == "L" || style.empty()) return NumberStyles::Decimal(number);
    if (style == "$") return NumberStyles::Currency(number);
    if (style == "$0") return NumberStyles::WholeCurrency(number);
    AAValue* width = After(format);
    return NumberStyles::Fixed(number, format->GetNum(note, matches),
                               width != nullptr ? width->GetNum(note, matches) : 0);
}

std::string AADotFormat::FormatSet(Node const* note, MatchList& matches) {
    AAValue* separator = FirstArgument();
    if (separator == nullptr) return kFalse;
    ArgList const items(Left()->Value(note, matches), ';');
    AAValue* prefix = After(separator);
    AAValue* suffix = After(prefix);
    AAValue* closing = After(suffix);
    if (closing == nullptr) return items.ToString(separator->Value(note, matches));
    std::string const before = Escaped(prefix, note, matches);
    std::string const after = Escaped(suffix, note, matches);
    std::string text = Escaped(separator, note, matches);
    for (std::string const& item : items) text += before + item + after;
    return text + Escaped(closing, note, matches);
}

}  // namespace weft
