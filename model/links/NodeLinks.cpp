#include "model/links/NodeLinks.h"

#include "model/links/LinkManager.h"
#include "model/nodes/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

NodeLinks NodeLinks::ForHypertext(Hypertext* document) {
    return NodeLinks(document != nullptr ? document->Root() : nullptr);
}

std::shared_ptr<LinkManager> NodeLinks::Links() const {
    Hypertext* document = Valid() ? GetHypertext() : nullptr;
    return document != nullptr ? document->Links() : nullptr;
}

LinkBundle NodeLinks::OutboundLinksIncludeHidden() const {
    auto links = Links();
    return links ? links->ListLinksFrom(GetNode(), true) : LinkBundle();
}

LinkBundle NodeLinks::AllLinksIncludeHidden() const {
    auto links = Links();
    return links ? links->ListLinks(GetNode(), true) : LinkBundle();
}

LinkBundle NodeLinks::OutboundLinks() const {
    auto links = Links();
    if (!links) return LinkBundle();
    LinkBundle outbound = links->ListLinksFrom(GetNode(), false);
    if (IsAlias()) outbound.Add(links->ListTextLinksFrom(GetOriginal(), false));
    return outbound.OmitHidden();
}

LinkBundle NodeLinks::InboundLinks() const {
    auto links = Links();
    return links ? links->ListLinksTo(GetNode(), false) : LinkBundle();
}

LinkBundle NodeLinks::LinksOnPath(Path const* path) const {
    auto links = Links();
    return links ? links->LinksOnPath(path, false) : LinkBundle();
}

std::size_t NodeLinks::PriorityOf(Link const* link) const {
    auto links = Links();
    return links ? links->PriorityOf(link) : 0;
}

bool NodeLinks::UsesLinkType(LinkType const& type) const {
    std::shared_ptr<LinkManager> links = Links();
    return links != nullptr && links->UsesLinkType(type);
}

}  // namespace weft
