#include "language/nodes/AAStringValue.h"

#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/language/MatchList.h"
#include "model/nodes/Node.h"

namespace weft {

bool AAStringValue::NamesAttribute(Node const* note) const {
    return note != nullptr && AttributeInfo(note).HasAttribute(Token());
}

std::string AAStringValue::Value(Node const* note, MatchList& matches) {
    std::string const word = Token();
    if (matches.HasBinding(word)) return matches.Lookup(word);
    if (NamesAttribute(note)) return note->GetString(word);
    return word;
}

int AAStringValue::ResultType(Node const* note, MatchList& matches) const {
    std::string const word = Token();
    if (NamesAttribute(note)) return AttributeInfo(note).GetAttributeType(word);
    if (matches.HasBinding(word)) return matches.Type(word);
    return AttributeType::kString;
}

STime AAStringValue::GetDate(Node const* note, MatchList& matches) {
    if (NamesAttribute(note)) return note->GetDate(Token());
    return CachedDate(note, matches);
}

STime AAStringValue::CachedDate(Node const* note, MatchList& matches) {
    if (dates_.IsCached()) return dates_.Get();
    STime date = AAValue::GetDate(note, matches);
    dates_.Set(date);
    return date;
}

}  // namespace weft
