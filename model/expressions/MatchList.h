#pragma once

#include <map>
#include <string>
#include <vector>

namespace weft {

// The match groups and named bindings of one evaluation; copied as a value.
class MatchList : public std::vector<std::string> {
public:
    MatchList() = default;
    virtual ~MatchList() = default;
    MatchList(MatchList const&) = default;
    MatchList& operator=(MatchList const&) = default;
    // The same groups, bindings and types.
    bool operator==(MatchList const& other) const = default;

    // Binds a name to a value text and a type code (-1 when the type is not fixed).
    virtual void Bind(std::string const& name, std::string const& value, int type);
    virtual bool HasBinding(std::string const& name) const;
    // The bound text, or the empty text when the name is unbound.
    virtual std::string Lookup(std::string const& name) const;
    // The bound type, or 0 when the name is unbound.
    virtual int Type(std::string const& name) const;

private:
    std::map<std::string, std::string> bindings_;
    std::map<std::string, int> types_;
};

}  // namespace weft
