#pragma once

#include <memory>

namespace weft {

class Link;
class LinkManager;
class LinkTypes;
class Node;

// What keeps links: a document. Links add themselves to their holder when made and leave it
// when destroyed; the holder keeps them in its link manager.
class LinkHolder {
public:
    virtual ~LinkHolder() = default;

    virtual std::shared_ptr<LinkManager> Links() const { return nullptr; }
    virtual Node* Root() const { return nullptr; }
    virtual void AddLink(Link*) {}
    virtual void RemoveLink(Link*) {}
    virtual void LinkAdded(Link*) {}
    virtual void LinkRemoved(Link*) {}
    virtual bool HasLink(Link const*) const { return true; }
    // Frees a link that has left the holder; a holder read on other threads waits until no
    // reader can still reach it.
    virtual void Reclaim(Link* link);
    virtual std::shared_ptr<LinkTypes> GetLinkTypes() const { return nullptr; }
};

}  // namespace weft
