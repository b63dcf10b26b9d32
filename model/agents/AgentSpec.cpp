/*
 * Carries an agent's settings between the document's defaults, a note and plain fields. The
 * constructors fill the fields from attribute values, and Set writes them to a target inside one
 * change batch. Both directions use the same attribute names, so a setting added to one has to be
 * added to the other; for a note, sorting goes through the inherited ReadSorting and SetSorting.
 */
#include "model/agents/AgentSpec.h"

#include <utility>

#include "model/attributes/AttributeInfo.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeInheritance.h"
#include "model/changes/StChanges.h"
#include "model/values/WholeNumber.h"

namespace weft {

namespace {
constexpr char kNormal[] = "normal";
}  // namespace

// Name, color, priority and agent are not read here and keep the initial values from the class:
// empty, "normal", 1 and null.
AgentSpec::AgentSpec(Hypertext* document) {
    AttributeInfo info(document);
    query = info.GetDefaultValueOf("AgentQuery");
    action = info.GetDefaultValueOf("AgentAction");
    sort = info.GetDefaultValueOf("Sort");
    sortTransform = info.GetDefaultValueOf("SortTransform");
    sortAlsoTransform = info.GetDefaultValueOf("SortAlsoTransform");
    rule = info.GetDefaultValueOf("Rule");
    sortBackward = info.GetDefaultBooleanValueOf("SortBackward");
    sortAlso = info.GetDefaultValueOf("SortAlso");
    sortBackwardAlso = info.GetDefaultBooleanValueOf("SortBackwardAlso");
    caseSensitive = info.GetDefaultBooleanValueOf("AgentCaseSensitive");
    displayExpression = info.GetDefaultValueOf("DisplayExpression");
}

AgentSpec::AgentSpec(Node* source) : agent(source) {
    // Asked of the original, so an alias reports the prototype of the note it stands for.
    prototype = source->GetOriginal()->GetPrototype();
    isPrototype = NodeInheritance(source).CanBePrototype();
    name = source->Name();
    query = source->GetString("AgentQuery");
    action = source->GetString("AgentAction");
    ReadSorting(source);
    // A note using the default colour yields the word "normal", not the value that default
    // currently has.
    color = NodeDefaults(source).UsesDefault("Color") ? kNormal : source->GetString("Color");
    rule = source->GetString("Rule");
    caseSensitive = source->GetBoolean("AgentCaseSensitive");
    priority = WholeNumber<int>(source->GetDouble("AgentPriority"));
    displayExpression = source->GetString("DisplayExpression");
}

void AgentSpec::Set(Node* target) const {
    StChanges batch(target);
    target->SetName(name);
    for (auto const& [attribute, text] : {std::pair<char const*, std::string const&>{"AgentQuery", query},
                                          {"AgentAction", action}})
        SetIfNotInherited(target, attribute, text);
    SetSorting(target);
    SetIfNotInherited(target, "AgentCaseSensitive", caseSensitive);
    SetIfNotInherited(target, "Rule", rule);
    SetIfNotInheritedInt(target, "AgentPriority", priority);
    SetIfNotInherited(target, "DisplayExpression", displayExpression);
    // Compared with the colour the target shows now, so an equal colour causes no write.
    if (target->GetString("Color") != color) target->Set("Color", color);
    target->SetBoolean("IsPrototype", isPrototype);
    SetPrototype(target, prototype);
}

}  // namespace weft
