/*
 * Carries settings between notes while keeping inheritance intact. ReadSorting fills the bundle
 * from one note and SetSorting applies it to another through the SetIfNotInherited family, which
 * compares each value with the inherited one before writing. The inherited value comes from the
 * bundle's own prototype field when that is set, not from the prototype of the target note. The
 * remaining methods check action and query text or pass a request on to the note.
 */
#include "model/nodes/AbstractSpec.h"

#include <cstdlib>
#include <utility>

#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeInheritance.h"

namespace weft {

std::string AbstractSpec::Inherited(Node* note, std::string const& name) const {
    if (prototype != nullptr) return prototype->GetString(name);
    return NodeInheritance(note).GetDefaultValueOf(name);
}

void AbstractSpec::SetIfNotInherited(Node* note, std::string const& name, std::string const& text) const {
    std::string inherited = Inherited(note, name);
    // If the inherited text is "red", applying "blue" stores "blue" on the note. Applying "red" to
    // a note showing "blue" removes its own value, so that later changes to the inherited one
    // reach it.
    if (text != inherited)
        note->Set(name, text);
    else if (note->GetString(name) != inherited)
        note->Remove(name);
}

void AbstractSpec::SetIfNotInherited(Node* note, std::string const& name, bool flag) const {
    // With neither a prototype nor a document, the inherited flag counts as false.
    bool inherited = prototype != nullptr
                         ? prototype->GetBoolean(name)
                         : note->GetHypertext() != nullptr && NodeDefaults(note).GetDefaultAsBoolean(name);
    if (flag != inherited)
        note->SetBoolean(name, flag);
    else if (note->GetBoolean(name) != inherited)
        note->Remove(name);
}

void AbstractSpec::SetIfNotInheritedInt(Node* note, std::string const& name, long number) const {
    long inherited = 0;
    if (prototype != nullptr)
        inherited = prototype->GetLong(name);
    else if (note->GetHypertext() != nullptr)
        inherited = std::atol(NodeInheritance(note).GetDefaultValueOf(name).c_str());
    // The note's value is compared as a double, so an own value of 2.5 is removed when 2 is both
    // applied and inherited; as a long it would pass for 2.
    if (number != inherited)
        note->SetLong(name, number);
    else if (note->GetDouble(name) != static_cast<double>(inherited))
        note->Remove(name);
}

void AbstractSpec::ReadSorting(Node* source) {
    sort = source->GetString("Sort");
    sortAlso = source->GetString("SortAlso");
    sortTransform = source->GetString("SortTransform");
    sortAlsoTransform = source->GetString("SortAlsoTransform");
    sortBackward = source->GetBoolean("SortBackward");
    sortBackwardAlso = source->GetBoolean("SortBackwardAlso");
}

void AbstractSpec::SetSorting(Node* target) const {
    for (auto const& [attribute, text] : {std::pair<char const*, std::string const&>{"Sort", sort},
                                          {"SortAlso", sortAlso},
                                          {"SortTransform", sortTransform},
                                          {"SortAlsoTransform", sortAlsoTransform}})
        SetIfNotInherited(target, attribute, text);
    SetIfNotInherited(target, "SortBackward", sortBackward);
    SetIfNotInherited(target, "SortBackwardAlso", sortBackwardAlso);
}

// The match is exact, so "FALSE" and "0" count as true.
bool AbstractSpec::ToBoolean(std::string const& text) const {
    return !(text.empty() || text == "false" || text == "False");
}

bool AbstractSpec::HasImmediate(Node* note, std::string const& name) const {
    return note != nullptr && NodeDefaults(note).HasImmediate(name);
}

bool AbstractSpec::ValidateAction(Hypertext*, std::string const& text) const {
    if (text.empty()) return true;
    // An exception while compiling means invalid text and does not reach the caller.
    try {
        return Action::Create(text) != nullptr;
    } catch (...) {
        return false;
    }
}

bool AbstractSpec::ValidateQuery(Hypertext*, std::string const& text) const {
    return text.empty() || Action::Parse(text, true) != nullptr;
}

void AbstractSpec::SetPrototype(Node* note, Node* newPrototype) const {
    if (note != nullptr) note->SetPrototype(newPrototype);
}

}  // namespace weft
