/*
 * Keeps links in order and files them by the notes at their ends, so that listing a note's links
 * reads only that note's entries. The list all_ holds the order, places_ each link's rank and the
 * ends it is filed under, and from_ and to_ the entries, sorted by rank. A removal leaves the
 * indexes at once but is only noted in leaving_; Settle drops such links from all_ before a query
 * or move uses the order. This state is guarded by lock_, which is not held while change notices
 * go out.
 */
#include "model/links/LinkManager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/collections/NodeFinder.h"
#include "model/links/Link.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkType.h"
#include "model/links/Path.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {
// The room between neighbouring ranks: a link can be moved between the same two neighbours 32
// times before the ranks are spaced again.
constexpr std::uint64_t kRankSpacing = std::uint64_t{1} << 32;

bool AnyLink(Link const*, Node const*) {
    return true;
}
}  // namespace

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
        // Links that have already left are dropped first, so only those still held are deleted.
        Settle();
        std::swap(doomed, all_);
        places_.clear();
        from_.clear();
        to_.clear();
        lastRank_ = 0;
    }
    for (Link* link : doomed) Deleter<Link>()(link);
}

std::size_t LinkManager::size() const {
    std::lock_guard guard(lock_);
    // A link that left stays in all_ until Settle, so 10 listed with 3 leaving makes 7.
    return all_.size() - leaving_.size();
}

void LinkManager::Add(Link* link) {
    Node* source = link->Source();
    Node* dest = link->Dest();
    {
        std::lock_guard guard(lock_);
        // A link added again, or a new one at a freed link's address, must first lose its old
        // entry, or the next Settle would drop the new one with it.
        if (leaving_.contains(link)) Settle();
        all_.Add(link);
        auto [place, fresh] = places_.try_emplace(link);
        if (!fresh) {
            Unfile(from_, place->second.source, link);
            Unfile(to_, place->second.dest, link);
        }
        // Ranks are spaced again before the next one would wrap past the largest value and sort
        // the newest link first.
        if (lastRank_ > std::numeric_limits<std::uint64_t>::max() - kRankSpacing) Renumber();
        lastRank_ += kRankSpacing;
        place->second = Place{lastRank_, source, dest};
        // File looks up the link's rank, so the place must be written first.
        File(from_, source, link);
        File(to_, dest, link);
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
    // Run last when there is a root, so the link is still listed while the holder and the ends are
    // told.
    auto erase = [&] {
        std::lock_guard guard(lock_);
        auto place = places_.find(link);
        // Without a place the link has already gone. Stopping here keeps each link in leaving_
        // matched by an entry in all_, which the subtraction in size() relies on.
        if (place == places_.end()) return;
        Unfile(from_, place->second.source, link);
        Unfile(to_, place->second.dest, link);
        places_.erase(place);
        leaving_.insert(link);
        // Putting off the clean-up spares a pass over the whole list at each removal. With 10
        // listed, the sixth removal makes 6 > 5, and one pass leaves 4.
        if (leaving_.size() > all_.size() / 2) Settle();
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
    // Removal erases the place at once, so a link still waiting for Settle already reads as
    // absent.
    return places_.contains(link);
}

LinkBundle LinkManager::HiddenLinks() const {
    std::lock_guard guard(lock_);
    Settle();
    return all_.Collect([](Link* link) { return link->IsHidden(); });
}

// Links with no end at one side are not filed; asking for them reads the whole list.
LinkBundle LinkManager::Query(Node const* end, bool withHidden,
                              LinkBundle (LinkBundle::*query)(Node const*, bool) const) const {
    if (!withHidden && end != nullptr && end->IsHidden()) return LinkBundle();
    std::lock_guard guard(lock_);
    Settle();
    return (all_.*query)(end, withHidden);
}

// Copies the note's entries under the lock and tests the links after letting it go; they come out
// in list order. The end must not be null, so callers send a null end to Query or answer it
// themselves.
LinkBundle LinkManager::Listing(Node const* end, bool withHidden, bool from, bool to,
                                bool (*keep)(Link const*, Node const*)) const {
    if (!withHidden && end->IsHidden()) return LinkBundle();
    std::vector<Link*> links;
    {
        std::lock_guard guard(lock_);
        if (from) links = Filed(from_, end);
        if (to) {
            std::vector<Link*> into = Filed(to_, end);
            if (links.empty()) {
                links = std::move(into);
            } else if (!into.empty()) {
                // A loop is filed at both ends and listed once.
                std::erase_if(into, [end](Link const* link) { return link->Source() == end; });
                std::vector<Link*> merged;
                merged.reserve(links.size() + into.size());
                // Both lists are sorted by rank: outgoing 1 and 4 with incoming 2 and 3 give 1, 2,
                // 3, 4. RankOf reads places_, so this stays under the lock.
                std::merge(links.begin(), links.end(), into.begin(), into.end(), std::back_inserter(merged),
                           [this](Link const* a, Link const* b) { return RankOf(a) < RankOf(b); });
                links = std::move(merged);
            }
        }
    }
    std::erase_if(links, [&](Link const* link) { return !keep(link, end) || (!withHidden && link->IsHidden()); });
    return LinkBundle(std::move(links));
}

LinkBundle LinkManager::ListLinks(Node const* end, bool withHidden) const {
    if (end == nullptr) return Query(end, withHidden, &LinkBundle::ListLinks);
    return Listing(end, withHidden, true, true, AnyLink);
}

LinkBundle LinkManager::ListTextLinksFrom(Node const* end, bool withHidden) const {
    if (end == nullptr) return LinkBundle();
    return Listing(end, withHidden, true, false, [](Link const* link, Node const*) { return link->IsTextLink(); });
}

LinkBundle LinkManager::ListTextLinksTo(Node const* end, bool withHidden) const {
    if (end == nullptr) return Query(end, withHidden, &LinkBundle::ListTextLinksTo);
    return Listing(end, withHidden, false, true, [](Link const* link, Node const*) { return link->IsTextLink(); });
}

LinkBundle LinkManager::ListBasicLinksFrom(Node const* end, bool withHidden) const {
    if (end == nullptr) return Query(end, withHidden, &LinkBundle::ListBasicLinksFrom);
    // Links are filed by Source(), while the bundle's query of this name goes by SourceNode(), so
    // that is tested as well.
    return Listing(end, withHidden, true, false, [](Link const* link, Node const* source) {
        return link->IsPlainLink() && link->SourceNode() == source;
    });
}

LinkBundle LinkManager::ListBasicLinksTo(Node const* end, bool withHidden) const {
    if (end == nullptr) return Query(end, withHidden, &LinkBundle::ListBasicLinksTo);
    return Listing(end, withHidden, false, true, [](Link const* link, Node const*) { return link->IsPlainLink(); });
}

LinkBundle LinkManager::ListWebLinksFrom(Node const* end, bool withHidden) const {
    if (end == nullptr) return Query(end, withHidden, &LinkBundle::ListWebLinksFrom);
    return Listing(end, withHidden, true, false, [](Link const* link, Node const*) { return link->IsWebLink(); });
}

// Without its hidden links, no end has links from or to it.
LinkBundle LinkManager::ListLinksFrom(Node const* end, bool withHidden) const {
    if (end == nullptr) return withHidden ? Query(end, true, &LinkBundle::ListLinksFrom) : LinkBundle();
    return Listing(end, withHidden, true, false, AnyLink);
}

LinkBundle LinkManager::ListLinksTo(Node const* end, bool withHidden) const {
    if (end == nullptr) return withHidden ? Query(end, true, &LinkBundle::ListLinksTo) : LinkBundle();
    return Listing(end, withHidden, false, true, AnyLink);
}

// Outgoing links come first, then incoming ones, so this is not list order, and hidden links are
// included. A loop, filed at both ends, is taken from the first only. A null end has no entry and
// gives none.
LinkBundle LinkManager::LinksOf(Node const* end) const {
    std::lock_guard guard(lock_);
    std::vector<Link*> links = Filed(from_, end);
    for (Link* link : Filed(to_, end))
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
    // Counts from 1, so 0 can mean a null or absent link.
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

// Settle comes first so that an index counts only links still held, and Reranked follows the move
// under the same lock, so no reader finds the note entries out of step with the list.
void LinkManager::Moved(Link* link, std::function<void()> const& move) {
    StChanges batch(holder_ != nullptr ? holder_->Root() : nullptr);
    {
        std::lock_guard guard(lock_);
        Settle();
        move();
        Reranked(link);
    }
    if (holder_ != nullptr && link->Source() != nullptr) link->Source()->Changed(ChangedLink);
}

// Refiles a link whose ends have changed; without it the former note would go on listing the link.
// The place remembers the ends it was filed under, so the old entry can still be found. The rank
// stays, which puts the link in list order among the new note's links.
void LinkManager::InvalidateCaches(Link* link) {
    std::lock_guard guard(lock_);
    auto found = places_.find(link);
    if (found == places_.end()) return;
    Place& place = found->second;
    if (Node const* source = link->Source(); source != place.source) {
        Unfile(from_, place.source, link);
        place.source = source;
        File(from_, source, link);
    }
    if (Node const* dest = link->Dest(); dest != place.dest) {
        Unfile(to_, place.dest, link);
        place.dest = dest;
        File(to_, dest, link);
    }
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
    auto first = places_.find(a);
    auto second = places_.find(b);
    // A link exchanged with itself stops here, as the loops below would file it twice.
    if (a == b || first == places_.end() || second == places_.end()) return;
    // Both leave the indexes before their ranks change, since File uses binary search and needs
    // each entry sorted.
    for (Link* link : {a, b}) {
        Unfile(from_, places_[link].source, link);
        Unfile(to_, places_[link].dest, link);
    }
    std::swap(first->second.rank, second->second.rank);
    for (Link* link : {a, b}) {
        File(from_, places_[link].source, link);
        File(to_, places_[link].dest, link);
    }
}

std::uint64_t LinkManager::RankOf(Link const* link) const {
    auto place = places_.find(link);
    return place != places_.end() ? place->second.rank : 0;
}

// Most links are filed last, as they are made.
void LinkManager::File(Index& index, Node const* end, Link* link) {
    if (end == nullptr) return;
    std::vector<Link*>& entry = index[end];
    std::uint64_t const rank = RankOf(link);
    if (entry.empty() || RankOf(entry.back()) < rank) {
        entry.push_back(link);
        return;
    }
    // A moved or refiled link may belong further up; it goes before the first link of higher rank.
    auto place = std::upper_bound(entry.begin(), entry.end(), rank,
                                  [this](std::uint64_t r, Link const* other) { return r < RankOf(other); });
    entry.insert(place, link);
}

void LinkManager::Unfile(Index& index, Node const* end, Link const* link) {
    if (end == nullptr) return;
    auto entry = index.find(end);
    if (entry == index.end()) return;
    std::erase(entry->second, link);
    // No empty entry is kept, so a note without links leaves no key behind.
    if (entry->second.empty()) index.erase(entry);
}

// Answers a copy, which the caller can go on using after it lets the lock go.
std::vector<Link*> LinkManager::Filed(Index const& index, Node const* end) const {
    auto entry = index.find(end);
    return entry != index.end() ? entry->second : std::vector<Link*>();
}

// Gives a link a rank to match its new position in all_, where it must already stand. It is
// unfiled before the rank changes and filed again after, to keep the entries sorted.
void LinkManager::Reranked(Link* link) {
    std::size_t const at = all_.IndexOf(link);
    if (at >= all_.size()) return;
    auto [found, fresh] = places_.try_emplace(link);
    Place& place = found->second;
    if (fresh) {
        place.source = link->Source();
        place.dest = link->Dest();
    } else {
        Unfile(from_, place.source, link);
        Unfile(to_, place.dest, link);
    }
    std::uint64_t const before = at > 0 ? RankOf(all_.at(at - 1)) : 0;
    if (at + 1 == all_.size()) {
        if (lastRank_ > std::numeric_limits<std::uint64_t>::max() - kRankSpacing) Renumber();
        lastRank_ = std::max(lastRank_, before) + kRankSpacing;
        place.rank = lastRank_;
    } else if (std::uint64_t const after = RankOf(all_.at(at + 1)); after - before >= 2 && after > before) {
        // Halfway between the neighbours: 8 and 12 give 10. Between 8 and 9 no whole number is
        // left, so the links are spaced afresh instead.
        place.rank = before + (after - before) / 2;
    } else {
        Renumber();
    }
    File(from_, place.source, link);
    File(to_, place.dest, link);
}

// Three links get 1, 2 and 3 times kRankSpacing. Their order does not change, so links already
// filed stay sorted and need no refiling; links on their way out have no place and are passed
// over.
void LinkManager::Renumber() {
    std::uint64_t rank = 0;
    for (Link* link : all_)
        if (auto place = places_.find(link); place != places_.end()) place->second.rank = rank += kRankSpacing;
    lastRank_ = rank;
}

// Drops the links that left in one pass, keeping the order of the rest; the caller holds the lock.
// Links are told apart by pointer alone, as one that left may have been freed.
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
