/*
 * Answers link questions about one note by asking the link manager of the document that the note
 * belongs to. Document resolves the note to its document, Links takes the manager from there, and
 * the queries pass the note on with a flag for hidden links. Without a document the chain yields
 * null, and the queries fall back to an empty bundle, null, false or 0. Link creation goes to the
 * document rather than to the manager.
 */
#include "model/links/NodeLinks.h"

#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

NodeLinks NodeLinks::ForHypertext(Hypertext* document) {
    return NodeLinks(document != nullptr ? document->Root() : nullptr);
}

Hypertext* NodeLinks::Document() const {
    return Valid() ? GetHypertext() : nullptr;
}

// Callers keep the shared pointer in a local, which holds the manager alive until their call into
// it returns.
std::shared_ptr<LinkManager> NodeLinks::Links() const {
    Hypertext* document = Document();
    return document != nullptr ? document->Links() : nullptr;
}

Link* NodeLinks::Get(long index) const {
    auto links = Links();
    // With three links, 0 to 2 find one, while -1 and 3 answer null.
    if (!links || index < 0 || static_cast<std::size_t>(index) >= links->size()) return nullptr;
    return links->Get(static_cast<std::size_t>(index));
}

LinkBundle NodeLinks::All() const {
    auto links = Links();
    return links ? links->All() : LinkBundle();
}

bool NodeLinks::Has(Link const* link) const {
    auto links = Links();
    return links && links->Has(link);
}

// Goes through OutboundLinks, so an alias with no links of its own still answers true when its
// original has a visible text link.
bool NodeLinks::HasLinks() const {
    return !OutboundLinks().empty();
}

bool NodeLinks::HasTextLinks() const {
    LinkBundle outbound = OutboundLinks();
    for (std::size_t i = 0; i < outbound.size(); ++i)
        if (outbound.at(i)->IsTextLink()) return true;
    return false;
}

void NodeLinks::Insert(Link* link, unsigned priority) const {
    // Priorities count from 1 and places from 0, so priority 1 becomes place 0. Priority 0 is
    // ignored, because the unsigned subtraction would wrap to a huge place.
    if (auto links = Links(); links && priority > 0) links->Insert(link, priority - 1, true);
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
    // Only the original's text links are added, and OmitHidden then runs over the joined bundle,
    // so it covers both lists.
    if (IsAlias()) outbound.Add(links->ListTextLinksFrom(GetOriginal(), false));
    return outbound.OmitHidden();
}

LinkBundle NodeLinks::InboundLinks() const {
    auto links = Links();
    return links ? links->ListLinksTo(GetNode(), false) : LinkBundle();
}

LinkBundle NodeLinks::OutboundBasicLinks() const {
    auto links = Links();
    return links ? links->ListBasicLinksFrom(GetNode(), false) : LinkBundle();
}

LinkBundle NodeLinks::InboundBasicLinks() const {
    auto links = Links();
    return links ? links->ListBasicLinksTo(GetNode(), false) : LinkBundle();
}

// Asks for this note alone; unlike OutboundLinks, nothing is added from an alias's original.
LinkBundle NodeLinks::OutboundTextLinks() const {
    auto links = Links();
    return links ? links->ListTextLinksFrom(GetNode(), false) : LinkBundle();
}

LinkBundle NodeLinks::InboundTextLinks() const {
    auto links = Links();
    return links ? links->ListTextLinksTo(GetNode(), false) : LinkBundle();
}

LinkBundle NodeLinks::WebLinks() const {
    auto links = Links();
    return links ? links->ListWebLinksFrom(GetNode(), false) : LinkBundle();
}

LinkBundle NodeLinks::LinksOnPath(Path const* path) const {
    auto links = Links();
    return links ? links->LinksOnPath(path, false) : LinkBundle();
}

std::size_t NodeLinks::PriorityOf(Link const* link) const {
    auto links = Links();
    return links ? links->PriorityOf(link) : 0;
}

bool NodeLinks::RoadmapHasPrototypeLinks() const {
    Hypertext* document = Document();
    return document != nullptr && document->RoadmapHasPrototypeLinks();
}

// Without a document the flag is dropped silently.
void NodeLinks::RoadmapHasPrototypeLinks(bool flag) {
    if (Hypertext* document = Document()) document->RoadmapHasPrototypeLinks(flag);
}

Link* NodeLinks::CreateLink(LinkRecord const& record) {
    Hypertext* document = Document();
    return document != nullptr ? document->CreateLink(record) : nullptr;
}

Link* NodeLinks::CreateLink(Node* from, Node* to) {
    return CreateLink(from, to, std::string());
}

Link* NodeLinks::CreateLink(Node* from, Node* to, std::string const& type) {
    LinkRecord record(from, to);
    record.name = type;
    return CreateLink(record);
}

// The prototype is the source and this note the destination. Being const, this method cannot use
// the CreateLink members, so it goes to the document directly.
Link* NodeLinks::CreatePrototypeLink(Node* prototype) const {
    Hypertext* document = Document();
    if (prototype == nullptr || document == nullptr) return nullptr;
    LinkRecord record(prototype, GetNode());
    record.name = "prototype";
    return document->CreateLink(record);
}

std::shared_ptr<LinkTypes> NodeLinks::GetLinkTypes() const {
    Hypertext* document = Document();
    return document != nullptr ? document->GetLinkTypes() : nullptr;
}

bool NodeLinks::UsesLinkType(LinkType const& type) const {
    std::shared_ptr<LinkManager> links = Links();
    return links != nullptr && links->UsesLinkType(type);
}

}  // namespace weft
