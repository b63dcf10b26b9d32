/*
 * Adds a link's own style, colour and CSS class to the base link, and falls back on its type when
 * the style or colour is normal. The type is looked up by the link's name at each call, so a
 * renamed link or a changed type shows at once. Own values are copied out under the link's lock,
 * which is released before the type table or document is asked. The constructors that take a
 * source add the link to its holder as their last step, when its fields are filled.
 */
#include "model/links/CLink.h"

#include "model/document/Hypertext.h"
#include "model/document/WeftwanderFacade.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

namespace {

// A text link made from an alias starts at the note the alias stands for.
Node* SourceFor(LinkRecord const& record) {
    return record.IsTextLink() ? record.source->GetOriginal() : record.source;
}

}  // namespace

CLink::CLink(LinkRecord const& record) : Link(record) {
    // The base already stored the record's source. Setting it again moves a text link to the
    // original note and marks a prototype's source, which the base constructor does not do.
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
    // "normal" means no colour of its own, so the field stays empty and the type's colour shows.
    if (record.color != "normal") colour_ = record.color;
    ArrowType(record.arrowType);
    // Last: from here on readers on other threads may list the link.
    if (record.source != nullptr && GetLinkHolder() != nullptr) GetLinkHolder()->AddLink(this);
}

CLink::CLink() = default;

CLink::CLink(LinkHolder* holder, std::string const& name, std::string const& guard, Node* source, Node* dest)
    : Link(holder, name, guard, source, dest) {
    // The ends are already stored by the base, but this call also marks the source when the name
    // is the prototype name.
    SetSource(source);
    SetDest(dest);
    holder->AddLink(this);
}

CLink::CLink(Link const* other) : Link(other), style_(other->GetStyle()) {
    SetSource(other->Source());
    SetDest(other->Dest());
    if (GetLinkHolder() != nullptr) GetLinkHolder()->AddLink(this);
}

// The copy differs from this link only in what the changed source brings with it. Its constructor
// adds it to the document when the note is not null, so the caller must not add it again.
Link* CLink::Clone(Node* note) const {
    LinkRecord record(this);
    record.source = note;
    return new CLink(record);
}

void CLink::SetSource(Node* end) {
    Link::SetSource(end);
    // The test reads the link's name, so the name has to be in place before the source is set.
    if (IsPrototype()) NodeFacade(end).Set("IsPrototype", "true");
}

std::string CLink::Label() const {
    auto types = Types();
    // Without a type table the link's name serves as its label.
    return types != nullptr ? types->Get(Name()).Label() : Name();
}

std::string CLink::OwnColour() const {
    std::lock_guard guard(Lock());
    // A colour set to "normal" through SetColor counts as none, so callers need only test for the
    // empty text.
    return colour_ != "normal" ? colour_ : std::string();
}

PColor CLink::GetColor() const {
    if (std::string const own = OwnColour(); !own.empty()) {
        // The document translates the colour text when the source belongs to one; otherwise the
        // text is read directly, with black as the starting value.
        Hypertext* document = Source() != nullptr ? Source()->GetHypertext() : nullptr;
        if (document != nullptr) return document->TranslateColor(own);
        PColor colour(0, 0, 0);
        PColor::FromString(own, colour);
        return colour;
    }
    auto types = Types();
    return types != nullptr ? types->Get(Name()).Color() : PColor(0, 0, 0);
}

std::string CLink::GetColorString() const {
    if (std::string own = OwnColour(); !own.empty()) return own;
    auto types = Types();
    return types != nullptr ? types->Get(Name()).ColorString() : "normal";
}

std::string CLink::GetColorImmediate() const {
    return OwnColour();
}

void CLink::SetColor(std::string const& colour) {
    std::lock_guard guard(Lock());
    colour_ = colour;
}

LinkStyle CLink::GetStyle() const {
    // A normal style means the link has none of its own. The type's style then replaces it whole;
    // the two are not merged flag by flag.
    if (LinkStyle const own = GetStyleImmediate(); !own.IsNormal()) return own;
    auto types = Types();
    return types != nullptr ? types->Get(Name()).Style() : LinkStyle(0);
}

LinkStyle CLink::GetStyleImmediate() const {
    std::lock_guard guard(Lock());
    return style_;
}

void CLink::SetStyle(LinkStyle const& style) {
    std::lock_guard guard(Lock());
    style_ = style;
}

void CLink::SetBold(bool on) {
    // Reading and changing the style under one lock keeps a change to another flag, made at the
    // same time on another thread, from being lost.
    std::lock_guard guard(Lock());
    style_.SetBold(on);
}

void CLink::SetDashed(bool on) {
    std::lock_guard guard(Lock());
    style_.SetDashed(on);
}

void CLink::SetDotted(bool on) {
    std::lock_guard guard(Lock());
    style_.SetDotted(on);
}

void CLink::SetLinear(bool on) {
    std::lock_guard guard(Lock());
    style_.SetLinear(on);
}

std::string CLink::GetCSSClass() const {
    std::lock_guard guard(Lock());
    return cssClass_;
}

void CLink::SetCSSClass(std::string const& name) {
    std::lock_guard guard(Lock());
    cssClass_ = name;
}

LinkType CLink::GetType() const {
    auto types = Types();
    return types != nullptr ? types->Get(Name()) : LinkType();
}

bool CLink::Visible() const {
    auto types = Types();
    // Without a type table nothing can hide the link, so it is visible.
    return types == nullptr || types->Get(Name()).Visible();
}

bool CLink::ShowLabel() const {
    auto types = Types();
    return types == nullptr || types->Get(Name()).ShowLabel();
}

bool CLink::GuardSatisfied(std::string const& word) const {
    // The guard is tried first; when it fails, the destination's requirements are not evaluated.
    return WeftwanderFacade(SourceNode()).GuardSatisfied(Guard(), word) &&
           WeftwanderFacade(DestNode()).MeetsRequirements();
}

}  // namespace weft
