/*
 * Builds links that carry a picture rectangle beside their text ranges and register themselves
 * with their holder once their ends are set. The rectangle is read and written under the link's
 * lock.
 */
#include "model/links/WfwLink.h"

#include "model/links/LinkHolder.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"

namespace weft {

// A legacy link made empty has empty ranges at the start of both texts.
WfwLink::WfwLink() {
    BeTextLink(0, 0, 0, 0);
}

WfwLink::WfwLink(LinkHolder* holder) : Link(holder, std::string(), std::string()) {
    BeTextLink(0, 0, 0, 0);
}

WfwLink::WfwLink(LinkHolder* holder, std::string const& name, std::string const& guard, Node* source,
                 Node* dest)
    : Link(holder, name, guard, source, dest), rect_(-1, -1, -1, -1) {
    SetSource(source);
    SetDest(dest);
    holder->AddLink(this);
}

WfwLink::WfwLink(LinkRecord const& record) : Link(record), rect_(record.rect) {
    SetSource(record.source);
    SetDest(record.destination);
    // A record without a source still makes a link, but one that no holder is told about here.
    if (record.source != nullptr && GetLinkHolder() != nullptr) GetLinkHolder()->AddLink(this);
}

WfwLink::WfwLink(Link const* other) : Link(other), rect_(-1, -1, -1, -1) {
    SetSource(other->Source());
    SetDest(other->Dest());
    // Copies both ranges and the rectangle in one call, replacing the -1 rectangle set above.
    BeGraphicLink(other->GetSourceStart(), other->GetSourceLength(), other->GetDestStart(),
                  other->GetDestLength(), other->GetGraphicRect());
    if (GetLinkHolder() != nullptr) GetLinkHolder()->AddLink(this);
}

// The copy keeps this link's destination but starts at the given note; a null note leaves it
// unregistered.
Link* WfwLink::Clone(Node* note) const {
    LinkRecord record(this);
    record.source = note;
    return new WfwLink(record);
}

SRect WfwLink::GetGraphicRect() const {
    std::lock_guard guard(Lock());
    return rect_;
}

void WfwLink::SetGraphicRect(SRect const& rect) {
    std::lock_guard guard(Lock());
    rect_ = rect;
}

}  // namespace weft
