/*
 * Works out which notes and links to emphasise around the selection, then flags their records. The
 * constructor gathers both sets once, and UpdateView applies them. Marking only ever sets flags,
 * so clearing older marks is left to the caller.
 */
#include "views/map/links/Neighborhood.h"

#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/MapViews.h"
#include "views/map/links/LinkInfo.h"

namespace weft {

namespace {

bool StartsAtSelectedNote(LinkInfo const* record) {
    Link* link = record->GetLink();
    return link != nullptr && link->Source() != nullptr && NodeSelection(link->Source()).IsSelected();
}

}  // namespace

Neighborhood::Neighborhood(NodeVector const& selected, std::vector<LinkInfo*> const& records) {
    for (int i = 0; i < selected.size(); ++i) {
        Node* note = selected[i];
        // A selected adornment adds neither itself nor its links' destinations to the notes.
        if (note == nullptr || NodeFacade(note).IsAdornment()) continue;
        nodes.Add(note);
        for (Link* link : NodeLinks(note).OutboundLinks())
            if (link->Visible()) nodes.Add(link->Dest());
    }
    for (LinkInfo* record : records)
        if (record != nullptr && record->IsVisible() && StartsAtSelectedNote(record)) links.push_back(record);
}

void Neighborhood::UpdateView(LayoutHolder& holder) const {
    // Either set being empty is enough to stop: a selected note with no visible outbound link is
    // not marked.
    if (IsEmpty()) return;
    MarkNodes(holder);
    MarkLinks();
}

void Neighborhood::MarkNodes(LayoutHolder& holder) const {
    for (int i = 0; i < nodes.size(); ++i) {
        LayoutInfo* record = holder.InfoFor(nodes[i]);
        if (record != nullptr && record->IsValid()) record->SetNeighborhood(true);
    }
}

void Neighborhood::MarkLinks() const {
    for (LinkInfo* record : links)
        if (record->IsVisible() && StartsAtSelectedNote(record)) record->SetNeighborhood(true);
}

}  // namespace weft
