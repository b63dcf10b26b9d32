/*
 * Deletes a link and can build an equal one again from a record taken at construction. Redo works
 * through the link's handle, and undo points that handle at the rebuilt link, so the two can
 * alternate. Undo also restores the link's rank among the links of its source.
 */
#include "actions/links/DeleteLinkAction.h"

#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/links/NodeLinks.h"
#include "model/changes/ChangeBits.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/changes/StChanges.h"

namespace weft {

// A null link gives an action whose redo and undo do nothing. The rank has to be read here, while
// the link is still among its source's links.
DeleteLinkAction::DeleteLinkAction(Link* link)
    : NodeAction(link != nullptr ? link->SourceNode() : nullptr, false),
      link_(link),
      record_(link != nullptr ? LinkRecord(link) : LinkRecord()),
      source_(link != nullptr ? link->SourceNode() : nullptr),
      destination_(link != nullptr ? link->DestNode() : nullptr),
      hasDestination_(link != nullptr && link->DestNode() != nullptr),
      priority_(link != nullptr ? NodeLinks(link->SourceNode()).PriorityOf(link) : 0) {}

std::unique_ptr<LAction> DeleteLinkAction::Clone() const {
    return std::unique_ptr<LAction>(new DeleteLinkAction(*this));
}

void DeleteLinkAction::RedoSelf() {
    Link* link = link_.Get();
    Node* note = GetNode();
    if (link == nullptr || note == nullptr) return;
    StChanges batch(note);
    // The ends are read from the link, so they are notified before it is deleted.
    if (Node* source = link->SourceNode()) source->Changed(ChangedLink);
    if (Node* destination = link->DestNode()) destination->Changed(ChangedLink);
    link->Delete();
}

void DeleteLinkAction::UndoSelf() {
    Node* note = GetNode();
    Node* source = source_.Get();
    Node* destination = destination_.Get();
    // A link that had a destination is not rebuilt without it; one that never had any still is.
    if (note == nullptr || source == nullptr || (hasDestination_ && destination == nullptr)) return;
    StChanges batch(note);
    LinkRecord record = record_;
    // The ends come from the handles just checked, not from the saved record.
    record.source = source;
    record.destination = destination;
    NodeLinks links(note);
    Link* link = links.CreateLink(record);
    if (link == nullptr) return;
    // Without this the next redo would not find the rebuilt link.
    note->GetHypertext()->LinkTokens().Rebind(link_, link);
    // Ranks count from one and positions from zero: rank 3 goes in at position 2, and rank 1 goes
    // through the manager at position 0. With rank 0 the link stays where CreateLink put it.
    if (priority_ >= 2)
        links.Insert(link, static_cast<unsigned>(priority_ - 1));
    else if (priority_ == 1)
        if (auto manager = links.Links()) manager->Insert(link, std::size_t{0}, false);
    if (Node* from = link->SourceNode()) from->Changed(ChangedLink);
    if (Node* to = link->DestNode()) to->Changed(ChangedLink);
}

}  // namespace weft
