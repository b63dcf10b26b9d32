/*
 * Resolves a bare word against the match bindings and the note's attributes on every request, so
 * one node serves many notes. Text and type are looked up in different orders, and dates take a
 * third path that keeps only non-attribute results.
 */
#include "language/nodes/AAStringValue.h"

#include "language/nodes/KnownAttribute.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"

namespace weft {

std::string AAStringValue::Value(Node const* note, MatchList& matches) {
    std::string const word = Token();
    if (matches.HasBinding(word)) return matches.Lookup(word);
    if (Attribute const* attribute = KnownAttribute(note, word)) return note->GetString(attribute);
    return word;
}

int AAStringValue::ResultType(Node const* note, MatchList& matches) const {
    std::string const word = Token();
    if (Attribute const* attribute = KnownAttribute(note, word)) return attribute->GetType();
    if (matches.HasBinding(word)) return matches.Type(word);
    return AttributeType::kString;
}

STime AAStringValue::GetDate(Node const* note, MatchList& matches) {
    // An attribute's date is read from the note each time and never enters the cache.
    if (KnownAttribute(note, Token()) != nullptr) return note->GetDate(Token());
    return CachedDate(note, matches);
}

STime AAStringValue::CachedDate(Node const* note, MatchList& matches) {
    if (dates_.IsCached()) return dates_.Get();
    // The qualified call skips the override, which would lead straight back here.
    STime date = AAValue::GetDate(note, matches);
    dates_.Set(date);
    return date;
}

}  // namespace weft
