#include "model/links/LinkManager.h"

#include <algorithm>

#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/collections/NodeFinder.h"
#include "model/links/Link.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkType.h"
#include "model/links/Path.h"
#include "model/nodes/Node.h"

namespace weft {

LinkManager::~LinkManager() {
    Clear();
}

LinkBundle LinkManager::All() const {
    std::lock_guard guard(lock_);
    Settle();
    return all_;
}

// The list is emptied first, so each link's removal on its way out finds nothing to erase.
void LinkManager::Clear() {
    LinkBundle doomed;
    {
        std::lock_guard guard(lock_);
        Settle();
        std::swap(doomed, all_);
        members_.clear();
        from_.clear();
        to_.clear();
        indexed_ = false;
    }
    for (Link* link : doomed) Deleter<Link>()(link);
}

std::size_t LinkManager::size() const {
    std::lock_guard guard(lock_);
    return all_.size() - leaving_.size();
}

void LinkManager::Add(Link* link) {
    Node* source = link->Source();
    Node* dest = link->Dest();
    {
        std::lock_guard guard(lock_);
        if (leaving_.contains(link)) Settle();
        all_.Add(link);
        members_.insert(link);
        if (indexed_) {
            if (source != nullptr) from_[source].push_back(link);
            if (dest != nullptr) to_[dest].push_back(link);
        }
    }
    if (holder_ == nullptr) return;
    StChanges batch(holder_->Root());
    if (source != nullptr) source->Changed(ChangedLink);
    if (dest != nullptr) dest->Changed(ChangedLink);
    holder_->LinkAdded(link);
}

void LinkManager::Remove(Link* link) {
    Node* source = link->Source();
    Node* dest = link->Dest();
    auto erase = [&] {
        std::lock_guard guard(lock_);
        if (members_.erase(link) == 0) return;
        leaving_.insert(link);
        if (leaving_.size() > all_.size() / 2) Settle();
        if (auto entry = from_.find(source); entry != from_.end()) std::erase(entry->second, link);
        if (auto entry = to_.find(dest); entry != to_.end()) std::erase(entry->second, link);
    };
    Node* root = holder_ != nullptr ? holder_->Root() : nullptr;
    if (root == nullptr) {
        erase();
        return;
    }
    holder_->LinkRemoved(link);
    StChanges batch(root);
    NodeFinder finder(root);
    if (source != nullptr && finder.HasNode(source)) source->Changed(ChangedLink);
    if (dest != nullptr && finder.HasNode(dest)) dest->Changed(ChangedLink);
    erase();
}

bool LinkManager::Has(Link const* link) const {
    if (link == nullptr) return false;
    std::lock_guard guard(lock_);
    return members_.contains(link);
}

LinkBundle LinkManager::HiddenLinks() const {
    std::lock_guard guard(lock_);
    Settle();
    return all_.Collect([](Link* link) { return link->IsHidden(); });
}

LinkBundle LinkManager::Query(Node const* end, bool withHidden,
                              LinkBundle (LinkBundle::*query)(Node const*, bool) const) const {
    if (!withHidden && end != nullptr && end->IsHidden()) return LinkBundle();
    std::lock_guard guard(lock_);
    Settle();
    return (all_.*query)(end, withHidden);
}

LinkBundle LinkManager::ListLinks(Node const* end, bool withHidden) const {
    return Query(end, withHidden, &LinkBundle::ListLinks);
}

LinkBundle LinkManager::ListTextLinksFrom(Node const* end, bool withHidden) const {
    return Query(end, withHidden, &LinkBundle::ListTextLinksFrom);
}

LinkBundle LinkManager::ListTextLinksTo(Node const* end, bool withHidden) const {
    return Query(end, withHidden, &LinkBundle::ListTextLinksTo);
}

LinkBundle LinkManager::ListBasicLinksFrom(Node const* end, bool withHidden) const {
    return Query(end, withHidden, &LinkBundle::ListBasicLinksFrom);
}

LinkBundle LinkManager::ListBasicLinksTo(Node const* end, bool withHidden) const {
    return Query(end, withHidden, &LinkBundle::ListBasicLinksTo);
}

LinkBundle LinkManager::ListWebLinksFrom(Node const* end, bool withHidden) const {
    return Query(end, withHidden, &LinkBundle::ListWebLinksFrom);
}

LinkBundle LinkManager::ListLinksFrom(Node const* end, bool withHidden) const {
    return FromIndex(from_, end, withHidden, true);
}

LinkBundle LinkManager::ListLinksTo(Node const* end, bool withHidden) const {
    return FromIndex(to_, end, withHidden, false);
}

LinkBundle LinkManager::FromIndex(Index const& index, Node const* end, bool withHidden, bool from) const {
    if (withHidden) return Query(end, true, from ? &LinkBundle::ListLinksFrom : &LinkBundle::ListLinksTo);
    if (end != nullptr && end->IsHidden()) return LinkBundle();
    std::vector<Link*> entry;
    {
        std::lock_guard guard(lock_);
        EnsureIndexed();
        if (auto found = index.find(end); found != index.end()) entry = found->second;
    }
    std::erase_if(entry, [](Link* link) { return link->IsHidden(); });
    return LinkBundle(std::move(entry));
}

LinkBundle LinkManager::LinksOf(Node const* end) const {
    std::lock_guard guard(lock_);
    EnsureIndexed();
    std::vector<Link*> links;
    if (auto from = from_.find(end); from != from_.end()) links = from->second;
    if (auto to = to_.find(end); to != to_.end())
        for (Link* link : to->second)
            if (link->Source() != end) links.push_back(link);
    return LinkBundle(std::move(links));
}

LinkBundle LinkManager::LinksOnPath(Path const* path, bool withHidden) const {
    if (path == nullptr) return LinkBundle();
    std::lock_guard guard(lock_);
    Settle();
    return all_.LinksOnPath(*path, withHidden);
}

std::size_t LinkManager::PriorityOf(Link const* link) const {
    if (link == nullptr) return 0;
    std::lock_guard guard(lock_);
    Settle();
    std::size_t index = all_.IndexOf(link);
    return index < all_.size() ? index + 1 : 0;
}

Link* LinkManager::Get(std::size_t index) const {
    std::lock_guard guard(lock_);
    Settle();
    return all_.at(index);
}

void LinkManager::Insert(Link* link, std::size_t index, bool after) {
    Moved(link, [&] { all_.Insert(link, index, after); });
}

void LinkManager::Insert(Link* link, Link* before, bool after) {
    Moved(link, [&] { all_.Insert(link, before, after); });
}

void LinkManager::Moved(Link* link, std::function<void()> const& move) {
    StChanges batch(holder_ != nullptr ? holder_->Root() : nullptr);
    {
        std::lock_guard guard(lock_);
        Settle();
        move();
        DropIndexes();
    }
    if (holder_ != nullptr && link->Source() != nullptr) link->Source()->Changed(ChangedLink);
}

void LinkManager::InvalidateCaches(Link*) {
    std::lock_guard guard(lock_);
    DropIndexes();
}

bool LinkManager::UsesLinkType(LinkType const& type) const {
    std::string name = type.Name();
    std::lock_guard guard(lock_);
    Settle();
    return all_.Any([&](Link* link) { return link->Name() == name; });
}

void LinkManager::Exchange(Link* a, Link* b) {
    std::lock_guard guard(lock_);
    Settle();
    all_.Exchange(a, b);
    DropIndexes();
}

// The entries keep their storage from one build to the next, so a rebuild after a reordering
// allocates little; entries of ends that lost all their links go.
void LinkManager::EnsureIndexed() const {
    if (indexed_) return;
    Settle();
    for (auto& [end, entry] : from_) entry.clear();
    for (auto& [end, entry] : to_) entry.clear();
    for (Link* link : all_) {
        if (Node const* source = link->Source()) from_[source].push_back(link);
        if (Node const* dest = link->Dest()) to_[dest].push_back(link);
    }
    std::erase_if(from_, [](auto const& entry) { return entry.second.empty(); });
    std::erase_if(to_, [](auto const& entry) { return entry.second.empty(); });
    indexed_ = true;
}

void LinkManager::DropIndexes() {
    indexed_ = false;
}

void LinkManager::Settle() const {
    if (leaving_.empty()) return;
    std::vector<Link*> staying;
    staying.reserve(all_.size() - std::min(all_.size(), leaving_.size()));
    for (Link* link : all_)
        if (!leaving_.contains(link)) staying.push_back(link);
    all_ = LinkBundle(std::move(staying));
    leaving_.clear();
}

}  // namespace weft
