/*
 * Holds a link's ends, texts and spans, tells the document's link manager when an end moves, and
 * writes the link as XML. Texts, arrow type and spans are read and written under Lock(), and
 * getters return copies that stay valid after it is released. The holder and the deleted flag are
 * exchanged atomically instead, so the link leaves its document once. Delete detaches the link
 * first and then has the holder reclaim it. The constructors only store the holder; CLink adds the
 * link to it once its own fields are set.
 */
#include "model/links/Link.h"

#include <absl/hash/hash.h>

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/text/UnicodeString.h"
#include "foundation/xml/XMLWriter.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/Node.h"

namespace weft {

// Raised by each constructor and lowered by the destructor. It is atomic because links may be made
// and freed on different threads.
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

Link::Link(LinkRecord const& record)
    : Link(record.GetLinkHolder(), record.name, record.guard, record.source, record.destination) {
    // A negative length is raised to 0 before the cast, which would otherwise turn -1 into
    // 4294967295.
    sourceSpan_.Set(record.sourceStart, static_cast<unsigned>(std::max(record.sourceLength, 0)), false);
    destSpan_.Set(record.destStart, static_cast<unsigned>(std::max(record.destLength, 0)), false);
}

Link::Link(Link const* other) : holder_(other->holder_.load()), source_(other->source_), dest_(other->dest_) {
    // The other link's lock guards its texts while they are copied. This link's own lock is not
    // needed, as no other thread knows the new object yet.
    std::lock_guard guard(other->Lock());
    name_ = other->name_;
    guard_ = other->guard_;
    url_ = other->url_;
    title_ = other->title_;
    target_ = other->target_;
    arrowType_ = other->arrowType_;
    ++sCount;
}

// As notes do, links share a pool of locks rather than carry one each; no link's lock is held
// while another lock is taken, so two links sharing one only wait for each other now and then.
std::recursive_mutex& Link::Lock() const {
    // The alignment gives each mutex its own 64-byte block, so threads using neighbouring locks do
    // not contend for one cache line.
    struct alignas(64) Padded {
        std::recursive_mutex lock;
    };
    static std::array<Padded, 256> pool;
    // The link's address picks the lock, so a link keeps the same one all its life. The mutex is
    // recursive because methods holding it call getters and setters that lock again.
    return pool[absl::Hash<Link const*>()(this) % pool.size()].lock;
}

Link::~Link() {
    // After Delete the holder is already cleared and this does nothing. A link destroyed directly
    // still leaves its document here.
    Detach();
    source_ = dest_ = nullptr;
    --sCount;
}

void LinkHolder::Reclaim(Link* link) {
    delete link;
}

void Link::Delete() {
    // The first call wins. A second one, from another thread or from a holder reacting to the
    // removal, returns before it can free the link twice.
    if (deleted_.exchange(true)) return;
    // The holder has to be read before Detach, which clears it; afterwards there would be no one
    // to hand the link to.
    LinkHolder* holder = holder_.load();
    Detach();
    if (holder != nullptr)
        holder->Reclaim(this);
    else
        delete this;
}

void Link::Detach() {
    // Taking the holder and clearing it in one step lets a single caller go on to notify it, and a
    // nested call finds null and returns.
    LinkHolder* holder = holder_.exchange(nullptr);
    if (holder == nullptr) return;
    // The holder hears of the removal while the link's ends are still set, and before RemoveLink
    // takes the link off.
    holder->LinkRemoved(this);
    holder->RemoveLink(this);
}

void Link::SetSource(Node* end) {
    // Setting the same end again leaves the caches alone.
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
    // The shared pointer keeps the manager alive through the calls below.
    std::shared_ptr<LinkManager> links = holder != nullptr ? holder->Links() : nullptr;
    // A link the manager does not list, such as one still being constructed, has no cached entries
    // to drop.
    if (links && links->Has(this)) links->InvalidateCaches(this);
}

bool Link::StartsAt(Node const* end) const {
    // Hidden links start nowhere, so a caller gathering a note's links this way leaves them out.
    return end != nullptr && source_ != nullptr && !IsHidden() && source_ == end;
}

bool Link::EndsAt(Node const* end) const {
    return end != nullptr && dest_ != nullptr && !IsHidden() && dest_ == end;
}

bool Link::SourceOrDestinationAreChildrenOf(Node const* note) const {
    return (source_ != nullptr && source_->Father() == note) || (dest_ != nullptr && dest_->Father() == note);
}

bool Link::IsTextLinkFor(int position) const {
    // Both bounds count, so a position equal to GetSourceEnd() still belongs to the link.
    return IsTextLink() && GetSourceStart() <= position && GetSourceEnd() >= position;
}

bool Link::IsGraphicLinkFor(int position) const {
    // The position is tried one further on: for a span starting at 5, position 4 is the first that
    // matches.
    return IsGraphicLink() && IsTextLinkFor(position + 1);
}

// A web link needs no destination note; any other link is hidden with either end.
bool Link::IsHidden() const {
    // A link without a source is not hidden, whatever its destination. The source is tested before
    // the web link case, so a web link from a hidden note is hidden too.
    if (source_ == nullptr) return false;
    if (source_->IsHidden()) return true;
    if (IsWebLink()) return false;
    return dest_ == nullptr || dest_->IsHidden();
}

bool Link::IsWebLink() const {
    std::lock_guard guard(Lock());
    // The URL alone decides this, so setting it to the empty text makes the link an ordinary one
    // again.
    return !url_.empty();
}

bool Link::IsPrototype() const {
    std::lock_guard guard(Lock());
    return name_ == kPrototypeName;
}

std::string Link::Name() const {
    std::lock_guard guard(Lock());
    return name_;
}

std::string Link::FullName() const {
    std::lock_guard guard(Lock());
    // Name() still returns the empty text for an unnamed link; only this form puts dashes in its
    // place.
    return name_.empty() ? "---" : name_;
}

std::string Link::Guard() const {
    std::lock_guard guard(Lock());
    return guard_;
}

std::string Link::URL() const {
    std::lock_guard guard(Lock());
    return url_;
}

void Link::SetURL(std::string const& url) {
    std::lock_guard guard(Lock());
    url_ = url;
}

std::string Link::Target() const {
    std::lock_guard guard(Lock());
    return target_;
}

void Link::SetTarget(std::string const& target) {
    std::lock_guard guard(Lock());
    target_ = target;
}

std::string Link::Title() const {
    std::lock_guard guard(Lock());
    return title_;
}

void Link::SetTitle(std::string const& title) {
    std::lock_guard guard(Lock());
    title_ = title;
}

void Link::SetName(std::string const& name) {
    std::lock_guard guard(Lock());
    name_ = name;
}

void Link::SetGuard(std::string const& guard) {
    std::lock_guard held(Lock());
    guard_ = guard;
}

int Link::ArrowType() const {
    std::lock_guard guard(Lock());
    return arrowType_;
}

void Link::ArrowType(int type) {
    std::lock_guard guard(Lock());
    arrowType_ = type;
}

std::string Link::AnchorText() const {
    if (!IsTextLink() || source_ == nullptr) return std::string();
    UnicodeString text(source_->GetString("Text"));
    int start = GetSourceStart();
    // The length is cut to what the text still holds: with 10 characters, start 8 and length 5,
    // two remain. A start beyond the end makes the result negative, which the next test catches.
    int length = std::min(GetSourceLength(), text.size() - start);
    if (length <= 0) return "(web)";
    return text.substr(start, length).UTF8();
}

int Link::GetSourceStart() const {
    std::lock_guard guard(Lock());
    return sourceSpan_.Start();
}

int Link::GetSourceLength() const {
    std::lock_guard guard(Lock());
    return static_cast<int>(sourceSpan_.Length());
}

int Link::GetSourceEnd() const {
    std::lock_guard guard(Lock());
    return sourceSpan_.End();
}

int Link::GetDestStart() const {
    std::lock_guard guard(Lock());
    return destSpan_.Start();
}

int Link::GetDestLength() const {
    std::lock_guard guard(Lock());
    return static_cast<int>(destSpan_.Length());
}

int Link::GetDestEnd() const {
    std::lock_guard guard(Lock());
    return destSpan_.End();
}

void Link::SetSourceStart(int start) {
    std::lock_guard guard(Lock());
    // The length is kept, so moving the start moves the end along with it.
    sourceSpan_.Set(start, sourceSpan_.Length(), false);
}

void Link::SetSourceLength(int length) {
    std::lock_guard guard(Lock());
    // The cast needs a length of 0 or more; unlike the record constructor, this setter does not
    // clamp it.
    sourceSpan_.Set(sourceSpan_.Start(), static_cast<unsigned>(length), false);
}

void Link::SetSourceEnd(int end) {
    std::lock_guard guard(Lock());
    // The end is stored as a length from the present start: start 4 and end 10 give 6. Set the
    // start first, and keep the end from lying before it, since the difference is cast to
    // unsigned.
    sourceSpan_.Set(sourceSpan_.Start(), static_cast<unsigned>(end - sourceSpan_.Start()), false);
}

void Link::SetDestStart(int start) {
    std::lock_guard guard(Lock());
    destSpan_.Set(start, destSpan_.Length(), false);
}

void Link::SetDestEnd(int end) {
    std::lock_guard guard(Lock());
    // As with the source, the length is measured from the present start, so a later SetDestStart
    // shifts this end.
    destSpan_.Set(destSpan_.Start(), static_cast<unsigned>(end - destSpan_.Start()), false);
}

void Link::SetDestLength(int length) {
    std::lock_guard guard(Lock());
    destSpan_.Set(destSpan_.Start(), static_cast<unsigned>(length), false);
}

void Link::BeTextLink(int sourceStart, int sourceLength, int destStart, int destLength) {
    // Held across all four setters, so a reader taking the lock sees either the old spans or the
    // new ones, not a mixture.
    std::lock_guard guard(Lock());
    SetSourceStart(sourceStart);
    SetSourceLength(sourceLength);
    SetDestStart(destStart);
    SetDestLength(destLength);
}

void Link::BeGraphicLink(int sourceStart, int sourceLength, int destStart, int destLength,
                         SRect const& rect) {
    std::lock_guard guard(Lock());
    BeTextLink(sourceStart, sourceLength, destStart, destLength);
    // This is virtual and runs with the lock held, so an override must not wait for another lock.
    // CLink's override ignores the rectangle.
    SetGraphicRect(rect);
}

std::shared_ptr<LinkTypes> Link::Types() const {
    LinkHolder* holder = holder_.load();
    std::shared_ptr<LinkTypes> types = holder != nullptr ? holder->GetLinkTypes() : nullptr;
    // An empty table counts as none, so callers have one null test before their fallback. The
    // shared pointer keeps the table alive while they use it.
    return types != nullptr && types->size() > 0 ? types : nullptr;
}

// The colour is written only when the link has its own, so a link keeps following its
// type's colour after the type changes. What the link holds is taken under its lock, and the
// ends' identities are asked for after it is let go.
void Link::ToXML(XMLWriter& writer, IdentityMap const& updateLinkID) const {
    struct Taken {
        std::string name, url, title, target, guard, colour, css;
        int sourceStart, sourceLength, destStart, destLength, style, arrowType;
    };
    // The lock ends with this lambda, before the notes or the writer are used. The values are
    // listed in the order of Taken's members, so a new member needs its value in the same place.
    Taken const taken = [this] {
        std::lock_guard guard(Lock());
        return Taken{name_,
                     url_,
                     title_,
                     target_,
                     guard_,
                     GetColorImmediate(),
                     GetCSSClass(),
                     GetSourceStart(),
                     GetSourceLength(),
                     GetDestStart(),
                     GetDestLength(),
                     GetStyleImmediate().AsInt(),
                     arrowType_};
    }();
    bool const web = !taken.url.empty();
    // An empty map function leaves ids as they are. A missing end goes through it as id 0.
    auto identity = [&](std::uint32_t id) { return updateLinkID ? updateLinkID(id) : id; };
    writer.Open("link");
    writer.Put("name", taken.name);
    writer.PutUnsigned("sourceid", identity(source_ != nullptr ? source_->GetWeftwanderID() : 0));
    writer.Put("sourcecreator", source_ != nullptr ? source_->Creator() : std::string());
    writer.Put("sstart", taken.sourceStart);
    writer.Put("slen", taken.sourceLength);
    writer.Put("style", taken.style);
    writer.Put("arrowtype", taken.arrowType);
    writer.PutUnsigned("destid", identity(dest_ != nullptr ? dest_->GetWeftwanderID() : 0));
    writer.Put("destcreator", dest_ != nullptr ? dest_->Creator() : std::string());
    if (!taken.colour.empty() && taken.colour != "normal") writer.Put("color", taken.colour);
    if (web) writer.Put("URL", taken.url);
    // A destination span is written only for a link between notes, and only when it has a length;
    // a web link has its URL instead.
    if (!web && taken.destLength > 0) {
        writer.Put("dstart", taken.destStart);
        writer.Put("dlen", taken.destLength);
    }
    if (!taken.title.empty()) writer.Put("title", taken.title);
    if (!taken.css.empty()) writer.Put("class", taken.css);
    if (!taken.target.empty()) writer.Put("target", taken.target);
    if (!taken.guard.empty()) writer.Put("guard", taken.guard);
    writer.Close();
}

}  // namespace weft
