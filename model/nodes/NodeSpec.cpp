/*
 * Carries a note's settings to another note: a constructor fills the fields from a source note or
 * from the document's attribute defaults, and Set writes them onto a target. Two marker values,
 * one for the colour and one for the key attributes, travel in place of real ones and make Set
 * remove the target's own value instead of storing one.
 */
#include "model/nodes/NodeSpec.h"

#include "model/attributes/AttributeInfo.h"
#include "model/expressions/SetList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"

namespace weft {

namespace {

constexpr char kNormal[] = "normal";
constexpr char kDefaultKeys[] = "*default";

}  // namespace

NodeSpec::NodeSpec(Node* source) : note(source) {
    name = source->Name();
    onAdd = source->GetString("OnAdd");
    rule = source->GetString("Rule");
    displayExpression = source->GetString("DisplayExpression");
    // A note on the default colour yields the marker rather than the present colour, so Set clears
    // the target's colour instead of fixing that one on it.
    color = NodeDefaults(source).UsesDefault("Color") ? kNormal : source->GetString("Color");
    isPrototype = source->GetBoolean("IsPrototype");
    isTemplate = source->IsTemplate();
    prototype = source->GetOriginal()->GetPrototype();
    ReadSorting(source);
    separator = source->GetBoolean("Separator");
    keyAttributes = NodeDefaults(source).HasImmediate("KeyAttributes") ? source->GetString("KeyAttributes")
                                                                       : kDefaultKeys;
}

// The colour, key attributes, separator, template flag and note keep their in-class values here:
// the two markers, false, false and null.
NodeSpec::NodeSpec(Hypertext* document) {
    AttributeInfo info(document);
    name = info.GetDefaultValueOf("Name");
    onAdd = info.GetDefaultValueOf("OnAdd");
    displayExpression = info.GetDefaultValueOf("DisplayExpression");
    sort = info.GetDefaultValueOf("Sort");
    sortAlso = info.GetDefaultValueOf("SortAlso");
    sortTransform = info.GetDefaultValueOf("SortTransform");
    sortAlsoTransform = info.GetDefaultValueOf("SortAlsoTransform");
    rule = info.GetDefaultValueOf("Rule");
    sortBackward = ToBoolean(info.GetDefaultValueOf("SortBackward"));
    sortBackwardAlso = ToBoolean(info.GetDefaultValueOf("SortBackwardAlso"));
    isPrototype = ToBoolean(info.GetDefaultValueOf("IsPrototype"));
}

void NodeSpec::Set(Node* target) const {
    target->SetName(name);
    for (auto const& [attribute, text] : {std::pair<char const*, std::string const&>{"OnAdd", onAdd},
                                          {"Rule", rule},
                                          {"DisplayExpression", displayExpression}})
        SetIfNotInherited(target, attribute, text);
    SetSorting(target);
    for (auto const& [attribute, flag] : {std::pair<char const*, bool>{"Separator", separator},
                                          {"IsTemplate", isTemplate}})
        SetIfNotInherited(target, attribute, flag);
    // A real colour is written only when it differs from what the target already answers, so a
    // matching inherited colour is not copied into the note.
    if (color == kNormal)
        target->Remove("Color");
    else if (color != target->GetString("Color"))
        target->Set("Color", color);
    target->SetBoolean("IsPrototype", isPrototype);
    if (keyAttributes == kDefaultKeys) {
        target->Remove("KeyAttributes");
    } else {
        // The marker may stand among real names: "*default;Author" is stored as "Author".
        SetList keys(keyAttributes, ';');
        keys.do_remove(kDefaultKeys);
        target->Set("KeyAttributes", keys.ToString(";"));
    }
    if (target->Son() != nullptr) target->Changed(Node::ChangedChildren);
    SetPrototype(target, prototype);
}

}  // namespace weft
