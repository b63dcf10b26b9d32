#include "language/collections/AAValues.h"

#include "foundation/text/Parser.h"
#include "language/collections/AACollect.h"
#include "language/nodes/AAAttributeValue.h"
#include "language/nodes/AAStringValue.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/MatchList.h"

namespace weft {

namespace {

// A reference ($Tags) or a bare word (Tags) names the attribute itself: evaluating it would
// read the context note's value of that attribute instead. A quoted or computed name, or a
// variable, is evaluated.
std::string AttributeName(AAValue* argument, Node const* note, MatchList& matches) {
    std::string text;
    auto const* word = dynamic_cast<AAStringValue const*>(argument);
    if (dynamic_cast<AAAttributeValue const*>(argument) != nullptr ||
        (word != nullptr && word->GetQuote() == 0 && !matches.HasBinding(word->Token())))
        text = argument->Token();
    else
        text = argument->Value(note, matches);
    text = Parser::TrimQuotes(text);
    if (!text.empty() && text.front() == '$') text.erase(0, 1);
    return text;
}

}  // namespace

std::string AAValues::Value(Node const* note, MatchList& matches) {
    AAValue* group = GetArgument();
    AAValue* attribute = group != nullptr ? group->GetNextArgument() : nullptr;
    if (attribute == nullptr) return kFalse;
    std::string const name = AttributeName(attribute, note, matches);
    if (name.empty()) return kFalse;
    std::string result;
    for (std::string const& value : AACollect::Choose(note, group->Value(note, matches)).Values(name))
        if (!value.empty()) result += value + ';';
    return result;
}

int AAValues::ResultType(Node const*, MatchList&) const {
    return AttributeType::kSet;
}

}  // namespace weft
