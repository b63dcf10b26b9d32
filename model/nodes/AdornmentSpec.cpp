/*
 * Carries an adornment's settings from one node to another. The constructor reads them from a
 * source, which must not be null, into plain fields; Set later writes those fields to a target.
 * Settings at their neutral value are removed from the target or left alone where possible, so
 * that it keeps as few values of its own as it can.
 */
#include "model/nodes/AdornmentSpec.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeLook.h"
#include "model/changes/StChanges.h"

namespace weft {

AdornmentSpec::AdornmentSpec(Node* source) : note(source) {
    // A colour the source merely takes by default is recorded as "normal", not as the value it
    // currently resolves to.
    color = UsesDefaultValue(source, "Color") ? "normal" : source->GetString("Color");
    name = source->Name();
    nameColor = source->GetString("NameColor");
    nameAlignment = NodeLook(source).GetNameAlignment();
    lock = source->IsLocked();
    sticky = source->GetBoolean("Sticky");
    onAdd = source->GetString("OnAdd");
    rule = source->GetString("Rule");
    prototype = source->GetOriginal()->GetPrototype();
    isPrototype = source->GetBoolean("IsPrototype");
    agentQuery = source->GetString("AgentQuery");
    agentPriority = source->GetLong("AgentPriority");
    ReadSorting(source);
    agentCaseSensitive = source->GetBoolean("AgentCaseSensitive");
}

bool AdornmentSpec::UsesDefaultValue(Node const* adornment, std::string const& attribute) const {
    return NodeDefaults(adornment).UsesDefault(attribute);
}

std::string AdornmentSpec::AlignmentString() const {
    switch (nameAlignment) {
        case NodeLook::kAlignCenter:
            return "Center";
        case NodeLook::kAlignRight:
            return "Right";
        case NodeLook::kAlignLeft:
            return "Left";
        // Reached for 0, among others; Set never writes this word for 0, because it removes the
        // attribute instead.
        default:
            return "Normal";
    }
}

void AdornmentSpec::Set(Node* target) const {
    StChanges batch(target);
    // An equal colour is not written, so a target that already shows it gains no value of its own.
    if (color != target->GetString("Color")) target->Set("Color", color);
    target->SetName(name);
    // "automatic" is also the field's initial value, so applying a spec built without a source
    // clears the target's name colour.
    if (nameColor == "automatic")
        target->Remove("NameColor");
    else
        target->Set("NameColor", nameColor);
    target->SetBoolean("Lock", lock);
    target->SetBoolean("Sticky", sticky);
    if (nameAlignment != 0)
        target->Set("NameAlignment", AlignmentString());
    else
        target->Remove("NameAlignment");
    SetIfNotInherited(target, "OnAdd", onAdd);
    SetIfNotInherited(target, "Rule", rule);
    SetIfNotInherited(target, "AgentQuery", agentQuery);
    SetIfNotInheritedInt(target, "AgentPriority", agentPriority);
    SetSorting(target);
    SetIfNotInherited(target, "AgentCaseSensitive", agentCaseSensitive);
    SetIfNotInherited(target, "IsPrototype", isPrototype);
    SetPrototype(target, prototype);
}

}  // namespace weft
