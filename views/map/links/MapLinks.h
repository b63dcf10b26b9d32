#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace weft {

class Hypertext;
class LinkInfo;

// The drawing records of one map's links, in the document's link order; it owns them.
// Copies clone every record.
class MapLinks {
public:
    MapLinks() = default;
    MapLinks(MapLinks const& other);
    MapLinks& operator=(MapLinks const& other);
    MapLinks(MapLinks&&) noexcept = default;
    MapLinks& operator=(MapLinks&&) noexcept = default;
    ~MapLinks();

    void push_back(std::unique_ptr<LinkInfo> record);
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    LinkInfo* operator[](std::size_t index) const { return records_[index].get(); }
    // The records, not owned, for those that point into the list while it stays unchanged.
    std::vector<LinkInfo*> Records() const;

    // The document of the first record whose link is still there; none without one.
    Hypertext* GetHypertext() const;
    // Calls the block on each record in order.
    void Apply(std::function<void(LinkInfo*)> const& block) const;
    void SetNeighborhood(bool flag) const;
    // Labels are measured again at the new scale.
    void ScaleHasChanged() const;

private:
    std::vector<std::unique_ptr<LinkInfo>> records_;
};

}  // namespace weft
