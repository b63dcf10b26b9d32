#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/document/HypertextFacade.h"

namespace weft {

class KlxSearchList;
class XMLItem;

// The find tools', reader's and writer's way to a document's recent searches. Without a
// document object there is no list: reads answer nothing and writes do nothing.
class HypertextSearch : public HypertextFacade {
public:
    using HypertextFacade::HypertextFacade;

    virtual std::vector<std::string> RecentSearches() const;
    virtual void RecentSearches(std::vector<std::string> searches) const;
    // The "search" lines of the document's searches section.
    virtual void ToXML(std::ostream& stream) const;
    // Replaces the list with the texts of the element's "search" children, in order.
    virtual void FromXML(XMLItem const* element) const;

private:
    KlxSearchList* List() const;
};

}  // namespace weft
