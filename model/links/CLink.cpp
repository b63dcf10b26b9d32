#include "model/links/CLink.h"

#include <algorithm>

#include "model/links/LinkHolder.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/document/WeftwanderFacade.h"

namespace weft {

namespace {

unsigned NonNegative(int length) {
    return static_cast<unsigned>(std::max(length, 0));
}

// A text link made from an alias starts at the note the alias stands for.
Node* SourceFor(LinkRecord const& record) {
    return record.IsTextLink() ? record.source->GetOriginal() : record.source;
}

}  // namespace

CLink::CLink(LinkRecord const& record)
    : Link(record.GetLinkHolder(), record.name, record.guard, record.source, record.destination),
      source_(record.sourceStart, NonNegative(record.sourceLength), false),
      dest_(record.destStart, NonNegative(record.destLength), false) {
    SetSource(SourceFor(record));
    SetDest(record.destination);
    SetStyle(record.style);
    SetGuard(record.guard);
    // Any link may carry a title; the URL and its target belong to web links only.
    SetTitle(record.title);
    if (!record.url.empty()) {
        SetURL(record.url);
        SetTarget(record.target);
    }
    cssClass_ = record.cssClass;
    if (record.color != "normal") colour_ = record.color;
    ArrowType(record.arrowType);
    // Last: from here on readers on other threads may list the link.
    if (record.source != nullptr && GetLinkHolder() != nullptr) GetLinkHolder()->AddLink(this);
}

CLink::CLink() = default;

CLink::CLink(LinkHolder* holder, std::string const& name, std::string const& guard, Node* source, Node* dest)
    : Link(holder, name, guard, source, dest) {
    SetSource(source);
    SetDest(dest);
    holder->AddLink(this);
}

CLink::CLink(Link const* other) : Link(other), style_(other->GetStyle()) {
    SetSource(other->Source());
    SetDest(other->Dest());
    if (GetLinkHolder() != nullptr) GetLinkHolder()->AddLink(this);
}

Link* CLink::Clone(Node* note) const {
    LinkRecord record(this);
    record.source = note;
    return new CLink(record);
}

void CLink::SetSource(Node* end) {
    Link::SetSource(end);
    if (IsPrototype()) NodeFacade(end).Set("IsPrototype", "true");
}

std::string CLink::Label() const {
    auto types = Types();
    return types != nullptr ? types->Get(Name()).Label() : Name();
}

PColor CLink::GetColor() const {
    if (HasOwnColour()) {
        Hypertext* document = Source() != nullptr ? Source()->GetHypertext() : nullptr;
        if (document != nullptr) return document->TranslateColor(colour_);
        PColor colour(0, 0, 0);
        PColor::FromString(colour_, colour);
        return colour;
    }
    auto types = Types();
    return types != nullptr ? types->Get(Name()).Color() : PColor(0, 0, 0);
}

std::string CLink::GetColorString() const {
    if (HasOwnColour()) return colour_;
    auto types = Types();
    return types != nullptr ? types->Get(Name()).ColorString() : "normal";
}

std::string CLink::GetColorImmediate() const {
    return HasOwnColour() ? colour_ : std::string();
}

LinkStyle CLink::GetStyle() const {
    if (!style_.IsNormal()) return style_;
    auto types = Types();
    return types != nullptr ? types->Get(Name()).Style() : LinkStyle(0);
}

LinkType CLink::GetType() const {
    auto types = Types();
    return types != nullptr ? types->Get(Name()) : LinkType();
}

bool CLink::Visible() const {
    auto types = Types();
    return types == nullptr || types->Get(Name()).Visible();
}

bool CLink::ShowLabel() const {
    auto types = Types();
    return types == nullptr || types->Get(Name()).ShowLabel();
}

void CLink::SetSourceStart(int start) {
    source_.Set(start, source_.Length(), false);
}

void CLink::SetSourceLength(int length) {
    source_.Set(source_.Start(), static_cast<unsigned>(length), false);
}

void CLink::SetSourceEnd(int end) {
    source_.Set(source_.Start(), static_cast<unsigned>(end - source_.Start()), false);
}

void CLink::SetDestStart(int start) {
    dest_.Set(start, dest_.Length(), false);
}

void CLink::SetDestEnd(int end) {
    dest_.Set(dest_.Start(), static_cast<unsigned>(end - dest_.Start()), false);
}

void CLink::SetDestLength(int length) {
    dest_.Set(dest_.Start(), static_cast<unsigned>(length), false);
}

bool CLink::GuardSatisfied(std::string const& word) const {
    return WeftwanderFacade(SourceNode()).GuardSatisfied(Guard(), word) &&
           WeftwanderFacade(DestNode()).MeetsRequirements();
}

}  // namespace weft
