/*
 * Answers whether an attribute's text equals a quoted text, note after note, without evaluating
 * the expression each time. For checks that the comparison qualifies and captures the definition
 * with two epochs; after that, Look fetches a value under a hold and Answer compares it once the
 * hold is over. Answer consumes what Look stored, so each answer needs a Look before it.
 */
#include "language/operators/TextEqualityLook.h"

#include <utility>

#include "language/nodes/AAAttributeValue.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/expressions/AAValue.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHold.h"

namespace weft {

std::unique_ptr<TextEqualityLook> TextEqualityLook::For(AAAttributeValue const& reference, std::string text,
                                                        bool equal, int type, Node const* note) {
    // Every other shared type compares numbers, truths, dates, sets, intervals or colours.
    if (type != AttributeType::kString && type != AAValue::kAnyType) return nullptr;
    Hypertext const* document = note != nullptr ? note->GetHypertext() : nullptr;
    Props const* registry = document != nullptr ? document->AttributeStorage() : nullptr;
    if (registry == nullptr) return nullptr;
    // Read before the definition is found, so a change meanwhile stops every answer.
    std::uint64_t const names = registry->NamesEpoch();
    std::uint64_t const definitions = Attribute::DefinitionsEpoch();
    Attribute const* attribute = reference.TextDefinition(note);
    if (attribute == nullptr) return nullptr;
    return std::unique_ptr<TextEqualityLook>(
        new TextEqualityLook(registry, names, definitions, attribute, std::move(text), equal));
}

TextEqualityLook::TextEqualityLook(Props const* registry, std::uint64_t names, std::uint64_t definitions,
                                   Attribute const* attribute, std::string text, bool equal)
    : registry_(registry),
      names_(names),
      definitions_(definitions),
      attribute_(attribute),
      text_(std::move(text)),
      equal_(equal) {}

bool TextEqualityLook::KeptBy(NoteHold const& hold) const {
    return hold.Keeps(attribute_);
}

void TextEqualityLook::Look(NoteHold const& hold) {
    looked_ = attribute_->Look(hold, own_);
}

std::optional<bool> TextEqualityLook::Answer() {
    // Taking the pointer leaves null behind, so a second Answer without a new Look gives no
    // answer.
    Value const* const looked = std::exchange(looked_, nullptr);
    // Given back here, after the hold: the last count of a value frees it.
    ValueRef const own = std::move(own_);
    // The epochs are checked before looked is dereferenced or matched with shared_, since a
    // default lives only as long as its definition.
    if (looked == nullptr || registry_->NamesEpoch() != names_ ||
        Attribute::DefinitionsEpoch() != definitions_)
        return std::nullopt;
    if (!own && looked == shared_) return sharedAnswer_;
    // With !=, "blue" against "red" gives false == false, so the query holds.
    bool const holds = (looked->AsString() == text_) == equal_;
    // A note's own value is not remembered: it may be freed on return, and its address could later
    // belong to another value.
    if (!own) {
        shared_ = looked;
        sharedAnswer_ = holds;
    }
    return holds;
}

}  // namespace weft
