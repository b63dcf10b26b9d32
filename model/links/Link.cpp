#include "model/links/Link.h"

#include <utility>

#include <algorithm>

#include "foundation/text/UnicodeString.h"
#include "foundation/xml/XMLWriter.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/Node.h"

namespace weft {

std::atomic<int> Link::sCount{0};

Link::Link() {
    ++sCount;
}

Link::Link(LinkHolder* holder, std::string const& name, std::string const& guard)
    : holder_(holder), name_(name), guard_(guard) {
    ++sCount;
}

Link::Link(LinkHolder* holder, std::string const& name, std::string const& guard, Node* source, Node* dest)
    : holder_(holder), name_(name), guard_(guard), source_(source), dest_(dest) {
    ++sCount;
}

Link::Link(Link const* other)
    : holder_(other->holder_.load()),
      name_(other->name_),
      guard_(other->guard_),
      url_(other->url_),
      title_(other->title_),
      target_(other->target_),
      arrowType_(other->arrowType_),
      source_(other->source_),
      dest_(other->dest_) {
    ++sCount;
}

Link::~Link() {
    Detach();
    source_ = dest_ = nullptr;
    --sCount;
}

void LinkHolder::Reclaim(Link* link) {
    delete link;
}

void Link::Delete() {
    if (deleted_.exchange(true)) return;
    LinkHolder* holder = holder_.load();
    Detach();
    if (holder != nullptr)
        holder->Reclaim(this);
    else
        delete this;
}

void Link::Detach() {
    LinkHolder* holder = holder_.exchange(nullptr);
    if (holder == nullptr) return;
    holder->LinkRemoved(this);
    holder->RemoveLink(this);
}

void Link::SetSource(Node* end) {
    if (end == source_) return;
    source_ = end;
    EndMoved();
}

void Link::SetDest(Node* end) {
    if (end == dest_) return;
    dest_ = end;
    EndMoved();
}

void Link::EndMoved() {
    LinkHolder* holder = holder_.load();
    std::shared_ptr<LinkManager> links = holder != nullptr ? holder->Links() : nullptr;
    if (links && links->Has(this)) links->InvalidateCaches(this);
}

bool Link::StartsAt(Node const* end) const {
    return end != nullptr && source_ != nullptr && !IsHidden() && source_ == end;
}

bool Link::EndsAt(Node const* end) const {
    return end != nullptr && dest_ != nullptr && !IsHidden() && dest_ == end;
}

bool Link::SourceOrDestinationAreChildrenOf(Node const* note) const {
    return (source_ != nullptr && source_->Father() == note) || (dest_ != nullptr && dest_->Father() == note);
}

bool Link::IsTextLinkFor(int position) const {
    return IsTextLink() && GetSourceStart() <= position && GetSourceEnd() >= position;
}

bool Link::IsGraphicLinkFor(int position) const {
    return IsGraphicLink() && IsTextLinkFor(position + 1);
}

// A web link needs no destination note; any other link is hidden with either end.
bool Link::IsHidden() const {
    if (source_ == nullptr) return false;
    if (source_->IsHidden()) return true;
    if (IsWebLink()) return false;
    return dest_ == nullptr || dest_->IsHidden();
}

std::string Link::FullName() const {
    return name_.empty() ? "---" : name_;
}

std::string Link::AnchorText() const {
    if (!IsTextLink() || source_ == nullptr) return std::string();
    UnicodeString text(source_->GetString("Text"));
    int start = GetSourceStart();
    int length = std::min(GetSourceLength(), text.size() - start);
    if (length <= 0) return "(web)";
    return text.substr(start, length).UTF8();
}

void Link::BeTextLink(int sourceStart, int sourceLength, int destStart, int destLength) {
    SetSourceStart(sourceStart);
    SetSourceLength(sourceLength);
    SetDestStart(destStart);
    SetDestLength(destLength);
}

void Link::BeGraphicLink(int sourceStart, int sourceLength, int destStart, int destLength,
                         SRect const& rect) {
    BeTextLink(sourceStart, sourceLength, destStart, destLength);
    SetGraphicRect(rect);
}

std::shared_ptr<LinkTypes> Link::Types() const {
    LinkHolder* holder = holder_.load();
    std::shared_ptr<LinkTypes> types = holder != nullptr ? holder->GetLinkTypes() : nullptr;
    return types != nullptr && types->size() > 0 ? types : nullptr;
}

// The colour is written only when the link has its own, so a link keeps following its
// type's colour after the type changes.
void Link::ToXML(XMLWriter& writer, IdentityMap const& updateLinkID) const {
    auto identity = [&](std::uint32_t id) { return updateLinkID ? updateLinkID(id) : id; };
    writer.Open("link");
    writer.Put("name", name_);
    writer.PutUnsigned("sourceid", identity(source_ != nullptr ? source_->GetWeftwanderID() : 0));
    writer.Put("sourcecreator", source_ != nullptr ? source_->Creator() : std::string());
    writer.Put("sstart", GetSourceStart());
    writer.Put("slen", GetSourceLength());
    writer.Put("style", GetStyleImmediate().AsInt());
    writer.Put("arrowtype", ArrowType());
    writer.PutUnsigned("destid", identity(dest_ != nullptr ? dest_->GetWeftwanderID() : 0));
    writer.Put("destcreator", dest_ != nullptr ? dest_->Creator() : std::string());
    if (std::string colour = GetColorImmediate(); !colour.empty() && colour != "normal")
        writer.Put("color", colour);
    if (IsWebLink()) writer.Put("URL", url_);
    if (!IsWebLink() && GetDestLength() > 0) {
        writer.Put("dstart", GetDestStart());
        writer.Put("dlen", GetDestLength());
    }
    if (!title_.empty()) writer.Put("title", title_);
    if (std::string css = GetCSSClass(); !css.empty()) writer.Put("class", css);
    if (!target_.empty()) writer.Put("target", target_);
    if (!guard_.empty()) writer.Put("guard", guard_);
    writer.Close();
}

}  // namespace weft
