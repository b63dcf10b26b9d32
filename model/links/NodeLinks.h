#pragma once

#include <cstddef>
#include <memory>

#include "model/links/LinkBundle.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

class Hypertext;
class LinkManager;
class LinkType;
class Path;

// A note's links as its document's link manager knows them. Every query answers empty when
// the note has no document.
class NodeLinks : public NodeFacade {
public:
    explicit NodeLinks(Node const* note) : NodeFacade(note) {}
    // Over the document's root, for document-wide questions.
    static NodeLinks ForHypertext(Hypertext* document);

    virtual std::shared_ptr<LinkManager> Links() const;
    virtual LinkBundle OutboundLinksIncludeHidden() const;
    virtual LinkBundle AllLinksIncludeHidden() const;
    // The visible links from the note; an alias also shows its original's text links.
    virtual LinkBundle OutboundLinks() const;
    virtual LinkBundle InboundLinks() const;
    virtual LinkBundle LinksOnPath(Path const* path) const;
    virtual std::size_t PriorityOf(Link const* link) const;
    // Whether some link of the document is of the type.
    virtual bool UsesLinkType(LinkType const& type) const;
};

}  // namespace weft
