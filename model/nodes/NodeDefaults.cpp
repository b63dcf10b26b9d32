/*
 * Answers what a note falls back on by finding the attribute by name and asking it for its default
 * for this note. The typed readers build on GetDefault, and the questions about the note's own
 * values all end in HasImmediate. An invalid note yields no attribute, which the callers turn into
 * null, zero, false or an empty string.
 */
#include "model/nodes/NodeDefaults.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/Configuration.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"

namespace weft {

Configuration const* NodeDefaults::GetConfiguration() const {
    return Invalid() ? nullptr : HypertextFacade(GetHypertext()).GetConfiguration();
}

int NodeDefaults::UniqueValueLimit() const {
    Configuration const* configuration = GetConfiguration();
    return configuration != nullptr ? configuration->UniqueValueLimit() : 0;
}

ValueRef NodeDefaults::GetDefault(std::string const& name) const {
    Attribute const* attribute = GetAttribute(name);
    return attribute != nullptr ? attribute->GetDefaultValue(GetNode()) : nullptr;
}

std::string NodeDefaults::GetDefaultAsString(std::string const& name) const {
    Attribute const* attribute = GetAttribute(name);
    return attribute != nullptr ? attribute->GetDefaultValueAsString(GetNode()) : "";
}

double NodeDefaults::GetDefaultAsDouble(std::string const& name) const {
    ValueRef value = GetDefault(name);
    return value ? value->AsDouble() : 0;
}

// A missing default reads as false, just as it reads as 0 for a number.
bool NodeDefaults::GetDefaultAsBoolean(std::string const& name) const {
    ValueRef value = GetDefault(name);
    return value && value->AsBoolean();
}

// Without an attribute both this and HasImmediate by name answer false, so neither can stand for
// the negation of the other.
bool NodeDefaults::UsesDefault(std::string const& name) const {
    Attribute const* attribute = GetAttribute(name);
    return attribute != nullptr && UsesDefault(attribute);
}

// The default belongs to the attribute, not to this note, so the change is not confined to it.
void NodeDefaults::SetDefaultValue(std::string const& name, std::string const& value) const {
    if (Attribute* attribute = GetAttribute(name)) attribute->SetDefault(value);
}

bool NodeDefaults::HasImmediate(std::string const& name) const {
    Attribute const* attribute = GetAttribute(name);
    return attribute != nullptr && HasImmediate(attribute);
}

bool NodeDefaults::HasImmediate(Attribute const* attribute) const {
    if (attribute == nullptr || Invalid()) return false;
    Node const* note = GetNode();
    // The note's own value is tried first, then its original's.
    return note->DoGetImmediate(attribute) || note->GetOriginal()->DoGetImmediate(attribute);
}

Attribute* NodeDefaults::GetAttribute(std::string const& name) const {
    return Invalid() ? nullptr : AttributeInfo(GetNode()).GetAttribute(name);
}

}  // namespace weft
