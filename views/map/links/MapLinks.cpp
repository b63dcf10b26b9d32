/*
 * Owns the link records of a map and gives callers plain pointers to them. The list's constness
 * does not extend to the records, so const methods such as Apply and SetNeighborhood still change
 * them.
 */
#include "views/map/links/MapLinks.h"

#include "model/links/Link.h"
#include "model/nodes/Node.h"
#include "views/map/links/LinkInfo.h"

namespace weft {

MapLinks::MapLinks(MapLinks const& other) {
    *this = other;
}

MapLinks& MapLinks::operator=(MapLinks const& other) {
    // Without this test, clearing the list would destroy the very records about to be cloned.
    if (this == &other) return *this;
    records_.clear();
    records_.reserve(other.records_.size());
    for (auto const& record : other.records_) records_.push_back(record->Clone());
    return *this;
}

MapLinks::~MapLinks() = default;

void MapLinks::push_back(std::unique_ptr<LinkInfo> record) {
    records_.push_back(std::move(record));
}

std::vector<LinkInfo*> MapLinks::Records() const {
    std::vector<LinkInfo*> records;
    records.reserve(records_.size());
    for (auto const& record : records_) records.push_back(record.get());
    return records;
}

Hypertext* MapLinks::GetHypertext() const {
    for (auto const& record : records_) {
        Link* link = record->GetLink();
        if (link == nullptr) continue;
        // The first live link decides: if its source is null the answer is null, and later records
        // are not tried.
        Node* source = link->Source();
        return source != nullptr ? source->GetHypertext() : nullptr;
    }
    return nullptr;
}

void MapLinks::Apply(std::function<void(LinkInfo*)> const& block) const {
    // The block must not add to this list, as that could invalidate the iteration.
    for (auto const& record : records_) block(record.get());
}

void MapLinks::SetNeighborhood(bool flag) const {
    for (auto const& record : records_) record->SetNeighborhood(flag);
}

void MapLinks::ScaleHasChanged() const {
    // Zero means not measured; PlainLinkPolicy::DrawPathname measures the label again when it
    // finds it.
    for (auto const& record : records_) record->labelWidth = 0;
}

}  // namespace weft
