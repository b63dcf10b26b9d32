/*
 * Holds a list of search strings behind a mutex, copied out and replaced whole.
 */
#include "model/document/KlxSearchList.h"

#include <utility>

#include "foundation/xml/XMLWriter.h"

namespace weft {

std::vector<std::string> KlxSearchList::searchList() const {
    std::lock_guard guard(lock_);
    return data_;
}

void KlxSearchList::update(std::vector<std::string> searches) {
    std::lock_guard guard(lock_);
    data_ = std::move(searches);
}

std::string KlxSearchList::toXML() const {
    std::string xml;
    // Works on the copy from searchList, so escaping runs unlocked; taking the non-recursive lock
    // here as well would deadlock.
    for (std::string const& search : searchList()) {
        xml += "<search>";
        xml += XMLWriter::ToXML(search, true);
        xml += "</search>\n";
    }
    return xml;
}

}  // namespace weft
