/*
 * Tests an attribute of a note against a pattern, or, as the right side of an assignment, takes
 * the same two texts as a name and a path. The constructor compiles the pattern once; Value
 * searches the attribute's text and adds the groups to the match list that AAMatchValue reads.
 * DoAssign does not use the compiled pattern.
 */
#include "language/nodes/AARegexValue.h"

#include "language/nodes/KnownAttribute.h"
#include "language/statements/AttributeToken.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/MatchList.h"
#include "model/expressions/SetList.h"
#include "model/reading/HTPath.h"
#include "model/nodes/Node.h"

namespace weft {

AARegexValue::AARegexValue(std::string word, std::string pattern, bool caseSensitive)
    : AAStringValue(std::move(word)), pattern_(std::move(pattern)) {
    boost::regex::flag_type flags = boost::regex::perl;
    if (!caseSensitive) flags |= boost::regex::icase;
    try {
        // A pattern that does not compile leaves regex_ empty, and Value then answers kFalse, for
        // sets as well.
        regex_.emplace(pattern_, flags);
    } catch (std::exception const& error) {
        SetError(error.what());
    }
}

std::string AARegexValue::Value(Node const* note, MatchList& matches) {
    if (note == nullptr || !regex_) return kFalse;
    Node const* original = note->GetOriginal();
    Attribute const* attribute = KnownAttribute(original, Token());
    // An unknown attribute is searched as empty text, so a pattern such as ".*" still matches.
    std::string const text = attribute != nullptr ? original->GetString(attribute) : std::string();
    // A set is asked for the pattern's text as an item, so no groups are recorded and the case
    // flag plays no part.
    if (attribute != nullptr && attribute->GetType() == AttributeType::kSet)
        return SetList(text, ';').Has(pattern_) ? kTrue : kFalse;
    try {
        boost::smatch found;
        if (!boost::regex_search(text, found, *regex_)) return kFalse;
        // The whole match goes in first, then its groups. Later tests append: after a match with
        // one group, the next whole match lands at index 2. A group that took no part adds an
        // empty text, which keeps the following indexes in place.
        for (auto const& group : found) matches.push_back(group.str());
        return kTrue;
    } catch (std::exception const&) {
        // The library gives up on searches too complex to finish.
        return kFalse;
    }
}

// The texts are copied first: the write may destroy the statement this node belongs to.
std::string AARegexValue::DoAssign(Node* target, Node const* context, AttributeToken const& attribute,
                                   MatchList& matches) {
    if (target == nullptr) return std::string();
    std::string const word = Token();
    std::string const designator = pattern_;
    // When the word is a known attribute and the pattern names a note, that note's value is
    // copied; otherwise the word itself is assigned as text.
    if (KnownAttribute(target, word) != nullptr) {
        if (Node const* source = HTPath(designator).Get(target, matches)) {
            target->Set(attribute.Name(), source->GetString(word));
            return designator;
        }
    }
    target->Set(attribute.Name(), word);
    return word;
}

}  // namespace weft
