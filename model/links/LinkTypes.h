#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "model/links/LinkType.h"

namespace weft {

class XMLItem;

// A document's link types by name. Links read it from the work queue while the user edits
// it, so it hands out copies under its own lock.
class LinkTypes {
public:
    virtual ~LinkTypes() = default;

    // Stores the type under its name, replacing one of the same name.
    virtual void Add(LinkType const& type);
    // Reads a "linkType" element and stores it.
    virtual void Add(XMLItem const* element);
    // A copy of the named type; for an unknown name a fresh black, visible, labelled type of
    // that name, which is kept only when create is true.
    virtual LinkType Get(std::string const& name, bool create);
    virtual LinkType Get(std::string const& name) const;
    virtual bool Has(std::string const& name) const;
    virtual std::size_t size() const;

private:
    mutable std::mutex lock_;
    std::map<std::string, LinkType> types_;
};

}  // namespace weft
