#include "model/links/WfwLink.h"

#include <algorithm>

#include "model/links/LinkHolder.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {
unsigned NonNegative(int length) {
    return static_cast<unsigned>(std::max(length, 0));
}
}  // namespace

WfwLink::WfwLink() = default;

WfwLink::WfwLink(LinkHolder* holder) : Link(holder, std::string(), std::string()) {}

WfwLink::WfwLink(LinkHolder* holder, std::string const& name, std::string const& guard, Node* source,
                 Node* dest)
    : Link(holder, name, guard, source, dest),
      source_(-1, 0, false),
      dest_(-1, 0, false),
      rect_(-1, -1, -1, -1) {
    SetSource(source);
    SetDest(dest);
    holder->AddLink(this);
}

WfwLink::WfwLink(LinkRecord const& record)
    : Link(record.GetLinkHolder(), record.name, record.guard, record.source, record.destination),
      source_(record.sourceStart, NonNegative(record.sourceLength), false),
      dest_(record.destStart, NonNegative(record.destLength), false),
      rect_(record.rect) {
    SetSource(record.source);
    SetDest(record.destination);
    if (record.source != nullptr && GetLinkHolder() != nullptr) GetLinkHolder()->AddLink(this);
}

WfwLink::WfwLink(Link const* other)
    : Link(other), source_(-1, 0, false), dest_(-1, 0, false), rect_(-1, -1, -1, -1) {
    SetSource(other->Source());
    SetDest(other->Dest());
    BeGraphicLink(other->GetSourceStart(), other->GetSourceLength(), other->GetDestStart(),
                  other->GetDestLength(), other->GetGraphicRect());
    if (GetLinkHolder() != nullptr) GetLinkHolder()->AddLink(this);
}

Link* WfwLink::Clone(Node* note) const {
    LinkRecord record(this);
    record.source = note;
    return new WfwLink(record);
}

}  // namespace weft
