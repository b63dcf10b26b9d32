#pragma once

#include <memory>

namespace weft {

class DC;
class KlxMapView;
class LayoutHolder;
class LayoutInfo;
class Link;
class LinkInfo;
class LinkPolicy;
class MapLinks;
class Node;

// Gathers the links among the notes a map shows into drawing records, lays them out from the
// notes' current frames and draws them: lines first, then every label again on top. Made on
// the stack for one task.
class MapLayout {
public:
    // With a plain link policy.
    MapLayout(KlxMapView& mapView, LayoutHolder& holder);
    MapLayout(KlxMapView& mapView, LayoutHolder& holder, std::unique_ptr<LinkPolicy> policy);
    ~MapLayout();
    MapLayout(MapLayout const&) = delete;
    MapLayout& operator=(MapLayout const&) = delete;

    // A record for every link with an end shown on the map; empty for no container.
    MapLinks LinksFor(Node const* parent) const;
    void Layout(MapLinks& links) const;
    void Draw(DC* dc, MapLinks const& links) const;

    // One of the link's notes is a child of the shown container.
    bool HasLink(Link const* link) const;
    // 1 both ends shown, 2 only the destination, 3 only the source, 0 neither.
    int LinkType(LayoutInfo const* source, LayoutInfo const* dest) const;
    // 12 units at the standard scale.
    double ArrowSize() const;
    // The link's place among its source note's outbound links.
    int LinkPriority(LinkInfo const* record) const;
    bool VisibleInMap(LayoutInfo const* record) const;
    LinkPolicy& Policy() const { return *policy; }

private:
    std::unique_ptr<LinkPolicy> policy;
    KlxMapView& mapView;
    LayoutHolder& holder;
};

}  // namespace weft
