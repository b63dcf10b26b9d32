#pragma once

#include <vector>

#include "model/collections/NodeVector.h"

namespace weft {

class LayoutHolder;
class LinkInfo;

// What surrounds the selection on a map: the selected notes with the destinations of their
// visible outbound links, and the records of visible links that start at a selected note.
// These are drawn in full; the rest are subdued. Its records belong to the list it was made
// from and are not used once that list changes.
class Neighborhood {
public:
    Neighborhood(NodeVector const& selected, std::vector<LinkInfo*> const& records);

    bool IsEmpty() const { return nodes.empty() || links.empty(); }
    // Marks the notes' layout records and the link records, unless empty.
    void UpdateView(LayoutHolder& holder) const;
    void MarkNodes(LayoutHolder& holder) const;
    void MarkLinks() const;
    NodeVector const& Nodes() const { return nodes; }
    std::vector<LinkInfo*> const& Links() const { return links; }

private:
    NodeVector nodes;
    std::vector<LinkInfo*> links;
};

}  // namespace weft
