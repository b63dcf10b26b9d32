/*
 * Takes one note at a time through a check. Check puts the note in place, NeedsChecking decides
 * whether Test runs, and a failing Test calls PostError, which gets a record from CreateError and
 * hands it to HypertextError for the note's document.
 */
#include "model/errors/KlxErrorCheck.h"

#include "model/attributes/Attribute.h"
#include "model/document/Hypertext.h"
#include "model/errors/HypertextError.h"
#include "model/errors/KlxError.h"

namespace weft {

// An unknown or invalid attribute counts as never held, so a check that relies on this walks no
// notes.
bool KlxErrorCheck::EverHeld(char const* name) const {
    Attribute const* attribute = document_ != nullptr ? document_->GetAttribute(name) : nullptr;
    return attribute != nullptr && attribute->IsValid() && attribute->EverHeld();
}

void KlxErrorCheck::Check(Node* note) {
    node_ = note;
    if (NeedsChecking()) Test();
}

void KlxErrorCheck::PostError(std::string const& argument) {
    std::shared_ptr<KlxError> error = CreateError();
    if (!error) return;
    error->SetArgument(argument);
    Post(std::move(error));
}

void KlxErrorCheck::PostError() {
    Post(CreateError());
}

void KlxErrorCheck::Post(std::shared_ptr<KlxError> error) {
    if (error) HypertextError(node_).Add(std::move(error));
}

}  // namespace weft
