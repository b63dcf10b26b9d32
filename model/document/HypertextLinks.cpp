/*
 * Passes a document's link changes to its link manager and keeps prototypes in step with prototype
 * links, whose source note is the prototype of their destination. Without a manager, changes do
 * nothing and queries answer false or 0; removing and exchanging are also skipped while the
 * document closes.
 */
#include "model/document/Hypertext.h"
#include "model/links/CLink.h"
#include "model/links/LinkHandle.h"
#include "model/links/LinkManager.h"
#include "model/nodes/Node.h"

namespace weft {

void Hypertext::AddLink(Link* link) {
    if (links_) links_->Add(link);
}

void Hypertext::RemoveLink(Link* link) {
    if (!IsClosing() && links_) links_->Remove(link);
}

void Hypertext::LinkAdded(Link* link) {
    if (link->IsPrototype() && link->DestNode() != nullptr)
        link->DestNode()->SetPrototype(link->SourceNode());
}

void Hypertext::LinkRemoved(Link* link) {
    linkTokens_->Forget(link);
    Node* dest = link->DestNode();
    // Cleared only if the destination still has this source as its prototype, so one set since by
    // another link survives.
    if (link->IsPrototype() && dest != nullptr && dest->GetPrototype() == link->SourceNode())
        dest->SetPrototype(nullptr);
}

bool Hypertext::HasLink(Link const* link) const {
    return link != nullptr && links_ && links_->Has(link);
}

void Hypertext::Reclaim(Link* link) {
    structure_.Reclaim([link] { delete link; });
}

void Hypertext::ExchangeLinks(Link* a, Link* b) {
    if (!IsClosing() && links_) links_->Exchange(a, b);
}

std::size_t Hypertext::LinkCount() const {
    return links_ ? links_->size() : 0;
}

Link* Hypertext::CreateLink(LinkRecord const& record) {
    return new CLink(record);
}

void Hypertext::DeleteLinks(Node* note) {
    if (!links_) return;
    for (Link* link : links_->LinksOf(note)) Deleter<Link>()(link);
}

// Accepts ASCII letters only, with a capital past the first letter and no two capitals in a row:
// "WikiWord" and "wikiWord" pass; "Wiki", "HTMLPage", "Wiki2Word" and the empty string fail.
bool Hypertext::IsWikiWord(std::string const& text) {
    bool innerCapital = false;
    bool lowerCase = false;
    bool afterCapital = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool upper = c >= 'A' && c <= 'Z';
        if (upper) {
            if (afterCapital) return false;
            if (i > 0) innerCapital = true;
        }
        if (!upper && !(c >= 'a' && c <= 'z')) return false;
        if (!upper) lowerCase = true;
        afterCapital = upper;
    }
    return innerCapital && lowerCase;
}

}  // namespace weft
