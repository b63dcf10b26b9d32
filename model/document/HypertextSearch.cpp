/*
 * Gives access to the recent searches kept by the document object, as a list or as XML. Each
 * operation looks the list up afresh through List, and a null answer there turns it into an empty
 * result or no action.
 */
#include "model/document/HypertextSearch.h"

#include <memory>
#include <utility>

#include "foundation/xml/XMLItem.h"
#include "model/document/DocumentObject.h"
#include "model/document/KlxSearchList.h"

namespace weft {

KlxSearchList* HypertextSearch::List() const {
    if (Invalid()) return nullptr;
    std::shared_ptr<DocumentObject> const document = GetDocument();
    // The list belongs to the document object; this pointer does not keep it alive.
    return document ? &document->SearchList() : nullptr;
}

std::vector<std::string> HypertextSearch::RecentSearches() const {
    KlxSearchList const* list = List();
    return list ? list->searchList() : std::vector<std::string>{};
}

void HypertextSearch::RecentSearches(std::vector<std::string> searches) const {
    if (KlxSearchList* list = List()) list->update(std::move(searches));
}

void HypertextSearch::ToXML(std::ostream& stream) const {
    if (KlxSearchList const* list = List()) stream << list->toXML();
}

void HypertextSearch::FromXML(XMLItem const* element) const {
    KlxSearchList* list = List();
    // A null element leaves the list as it was, while an element without "search" children empties
    // it.
    if (list == nullptr || element == nullptr) return;
    std::vector<std::string> searches;
    for (XMLItem const* child : element->Children())
        if (child->Is("search")) searches.emplace_back(child->Text());
    list->update(std::move(searches));
}

}  // namespace weft
