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

int WfwLink::GetSourceStart() const {
    std::lock_guard guard(Lock());
    return source_.Start();
}

int WfwLink::GetSourceLength() const {
    std::lock_guard guard(Lock());
    return static_cast<int>(source_.Length());
}

int WfwLink::GetSourceEnd() const {
    std::lock_guard guard(Lock());
    return source_.End();
}

int WfwLink::GetDestStart() const {
    std::lock_guard guard(Lock());
    return dest_.Start();
}

int WfwLink::GetDestLength() const {
    std::lock_guard guard(Lock());
    return static_cast<int>(dest_.Length());
}

int WfwLink::GetDestEnd() const {
    std::lock_guard guard(Lock());
    return dest_.End();
}

void WfwLink::SetSourceStart(int start) {
    std::lock_guard guard(Lock());
    source_.Set(start, source_.Length(), false);
}

void WfwLink::SetSourceLength(int length) {
    std::lock_guard guard(Lock());
    source_.Set(source_.Start(), static_cast<unsigned>(length), false);
}

void WfwLink::SetSourceEnd(int end) {
    std::lock_guard guard(Lock());
    SetSourceLength(end - source_.Start());
}

void WfwLink::SetDestStart(int start) {
    std::lock_guard guard(Lock());
    dest_.Set(start, dest_.Length(), false);
}

void WfwLink::SetDestEnd(int end) {
    std::lock_guard guard(Lock());
    SetDestLength(end - dest_.Start());
}

void WfwLink::SetDestLength(int length) {
    std::lock_guard guard(Lock());
    dest_.Set(dest_.Start(), static_cast<unsigned>(length), false);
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
