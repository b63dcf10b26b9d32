#pragma once

#include <cstddef>
#include <memory>

#include "model/links/LinkBundle.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

class Hypertext;
class LinkManager;
class LinkRecord;
class LinkType;
class LinkTypes;
class Path;

// A note's links as its document's link manager knows them. Every query answers empty when
// the note has no document.
class NodeLinks : public NodeFacade {
public:
    explicit NodeLinks(Node const* note) : NodeFacade(note) {}
    // Over the document's root, for document-wide questions.
    static NodeLinks ForHypertext(Hypertext* document);

    virtual std::shared_ptr<LinkManager> Links() const;
    // The link at that place (from 0) of the document's link order; null when there is none.
    virtual Link* Get(long index) const;
    virtual LinkBundle All() const;
    virtual LinkBundle OutboundLinksIncludeHidden() const;
    virtual LinkBundle AllLinksIncludeHidden() const;
    virtual bool Has(Link const* link) const;
    // Whether the note has visible outbound links, and whether one of them is a text link.
    virtual bool HasLinks() const;
    virtual bool HasTextLinks() const;
    // Moves the link to follow the one now at that priority (from 1).
    virtual void Insert(Link* link, unsigned priority) const;
    // The link's place in the document's link order, from 1; 0 when absent.
    virtual std::size_t PriorityOf(Link const* link) const;
    // The visible links from the note; an alias also shows its original's text links.
    virtual LinkBundle OutboundLinks() const;
    virtual LinkBundle InboundLinks() const;
    virtual LinkBundle OutboundBasicLinks() const;
    virtual LinkBundle InboundBasicLinks() const;
    virtual LinkBundle OutboundTextLinks() const;
    virtual LinkBundle InboundTextLinks() const;
    virtual LinkBundle WebLinks() const;
    virtual LinkBundle LinksOnPath(Path const* path) const;
    virtual bool RoadmapHasPrototypeLinks() const;
    virtual void RoadmapHasPrototypeLinks(bool flag);
    virtual Link* CreateLink(LinkRecord const& record);
    virtual Link* CreateLink(Node* from, Node* to);
    // A link whose type is the given name, empty or not.
    virtual Link* CreateLink(Node* from, Node* to, std::string const& type);
    // The link from the prototype that makes this note inherit from it; null without one.
    virtual Link* CreatePrototypeLink(Node* prototype) const;
    virtual std::shared_ptr<LinkTypes> GetLinkTypes() const;
    // Whether some link of the document is of the type.
    virtual bool UsesLinkType(LinkType const& type) const;

private:
    Hypertext* Document() const;
};

}  // namespace weft
