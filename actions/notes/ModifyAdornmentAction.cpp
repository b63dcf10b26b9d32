/*
 * Captures the adornment's settings at construction, before anything is written, so that undo has
 * them; both directions share one helper.
 */
#include "actions/notes/ModifyAdornmentAction.h"

namespace weft {

ModifyAdornmentAction::ModifyAdornmentAction(Node* adornment, AdornmentSpec const& spec)
    : NodeAction(adornment, false),
      old_(GetNode() != nullptr ? AdornmentSpec(GetNode()) : AdornmentSpec()),
      new_(spec) {}

void ModifyAdornmentAction::Apply(AdornmentSpec const& spec) {
    if (Node* adornment = GetNode()) spec.Set(adornment);
}

}  // namespace weft
