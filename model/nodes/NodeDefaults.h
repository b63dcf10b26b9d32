#pragma once

#include <string>

#include "model/nodes/NodeFacade.h"

namespace weft {

class Configuration;

// The facet of the defaults a note falls back on, and of whether it holds values of its own.
// A name no attribute has answers as the registry's placeholder attribute does.
class NodeDefaults : public NodeFacade {
public:
    explicit NodeDefaults(Node const* note) : NodeFacade(note) {}

    virtual Configuration const* GetConfiguration() const;
    // The most candidate values a value menu offers; 0 without a configuration.
    virtual int UniqueValueLimit() const;

    virtual ValueRef GetDefault(std::string const& name) const;
    virtual std::string GetDefaultValueOf(std::string const& name) const { return GetDefaultAsString(name); }
    virtual std::string GetDefaultAsString(std::string const& name) const;
    virtual double GetDefaultAsDouble(std::string const& name) const;
    virtual bool GetDefaultAsBoolean(std::string const& name) const;
    // True when the note holds no value of its own, whatever its prototypes hold.
    virtual bool UsesDefault(std::string const& name) const;
    virtual bool UsesDefault(Attribute const* attribute) const { return !HasImmediate(attribute); }
    virtual void SetDefaultValue(std::string const& name, std::string const& value) const;
    virtual bool HasImmediate(std::string const& name) const;
    // An alias answers for its original.
    virtual bool HasImmediate(Attribute const* attribute) const;
    virtual Attribute* GetAttribute(std::string const& name) const;
};

}  // namespace weft
