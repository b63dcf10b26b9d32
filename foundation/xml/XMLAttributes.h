#pragma once

#include <map>
#include <string>
#include <vector>

namespace weft {

// The attributes of one XML element, by name in byte order; a name set again keeps its last value.
class XMLAttributes {
public:
    using Map = std::map<std::string, std::string>;

    XMLAttributes() = default;
    XMLAttributes(XMLAttributes const&) = default;
    XMLAttributes& operator=(XMLAttributes const&) = default;
    virtual ~XMLAttributes() = default;

    // Sets the pairs in order; lists of different lengths set nothing.
    virtual void Add(std::vector<std::string> const& names, std::vector<std::string> const& values);
    virtual void Add(std::string const& name, std::string const& value);
    // The value, or the empty text when the name is absent.
    virtual std::string const& Get(std::string const& name) const;
    virtual bool Has(std::string const& name) const;
    virtual Map::iterator begin() { return map_.begin(); }
    virtual Map::const_iterator begin() const { return map_.begin(); }
    virtual Map::iterator end() { return map_.end(); }
    virtual Map::const_iterator end() const { return map_.end(); }
    virtual Map const& GetAttributeList() const { return map_; }

    void Add(Map const& entries);

private:
    friend class XMLItem;
    // Sets one entry straight from the parser's texts, making each string once.
    void Set(char const* name, char const* value) { map_.insert_or_assign(std::string(name), value); }

    Map map_;
};

}  // namespace weft
