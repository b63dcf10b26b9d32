#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/links/LinkBundle.h"

namespace weft {

class Link;
class LinkHolder;
class LinkType;
class Node;
class Path;

// Every link of one document, in priority order, with indexes of the links from and to each
// note, kept current at every change so a note's listing costs only that note's links. It owns
// the links. Agents read it on the work queue while the main thread edits, so its own lock
// guards the list and the indexes; it answers copies, and it tells notes and the document of
// changes only after letting the lock go.
class LinkManager {
public:
    explicit LinkManager(LinkHolder* holder = nullptr) : holder_(holder) {}
    virtual ~LinkManager();
    LinkManager(LinkManager const&) = delete;
    LinkManager& operator=(LinkManager const&) = delete;

    virtual LinkBundle All() const;
    // Destroys every link.
    virtual void Clear();
    virtual std::size_t size() const;
    // Reports the new link to both ends and to the holder.
    virtual void Add(Link* link);
    // Takes the link out without destroying it.
    virtual void Remove(Link* link);
    virtual bool Has(Link const* link) const;
    virtual LinkBundle HiddenLinks() const;
    // Each listing leaves hidden links out unless withHidden; a hidden end then has none.
    virtual LinkBundle ListLinks(Node const* end, bool withHidden) const;
    virtual LinkBundle ListLinksFrom(Node const* end, bool withHidden) const;
    virtual LinkBundle ListLinksTo(Node const* end, bool withHidden) const;
    virtual LinkBundle ListTextLinksFrom(Node const* end, bool withHidden) const;
    virtual LinkBundle ListTextLinksTo(Node const* end, bool withHidden) const;
    virtual LinkBundle ListBasicLinksFrom(Node const* end, bool withHidden) const;
    virtual LinkBundle ListBasicLinksTo(Node const* end, bool withHidden) const;
    virtual LinkBundle ListWebLinksFrom(Node const* end, bool withHidden) const;
    // Every link from or to the end, hidden ones too, found through the indexes: the links that
    // go with a note deleted for good, at a cost that does not grow with the document's links.
    virtual LinkBundle LinksOf(Node const* end) const;
    virtual LinkBundle LinksOnPath(Path const* path, bool withHidden) const;
    // The link's 1-based place in the order; 0 when absent.
    virtual std::size_t PriorityOf(Link const* link) const;
    // The link at a 0-based place, which must be below size().
    virtual Link* Get(std::size_t index) const;
    virtual void Insert(Link* link, std::size_t index, bool after);
    virtual void Insert(Link* link, Link* before, bool after);
    virtual void InsertBefore(Link* link, Link* before) { Insert(link, before, false); }
    // A link's end changed: it is filed under its new ends.
    virtual void InvalidateCaches(Link* link);
    virtual bool UsesLinkType(LinkType const& type) const;
    // Swaps two links' places; reports nothing.
    virtual void Exchange(Link* a, Link* b);

private:
    // A member's rank orders it among the others: ranks rise with the priority order, with
    // room between them, so a link moved in the order takes a rank between its neighbours'. It
    // keeps the ends it is filed under, so a link whose end moved is found where it was.
    struct Place {
        std::uint64_t rank = 0;
        Node const* source = nullptr;
        Node const* dest = nullptr;
    };
    // Each end's links, in priority order, hidden ones too: hiding a note changes which links
    // are hidden without telling the manager, so the listings leave them out as they answer.
    using Index = std::unordered_map<Node const*, std::vector<Link*>>;

    void File(Index& index, Node const* end, Link* link);
    void Unfile(Index& index, Node const* end, Link const* link);
    // Gives the link, just moved in the list, a rank between its neighbours' and files it again.
    void Reranked(Link* link);
    // Ranks every member afresh, evenly spaced.
    void Renumber();
    // Takes the links that left out of the list; the list is read whole only after it.
    void Settle() const;
    std::uint64_t RankOf(Link const* link) const;
    // The end's links in the index, in priority order.
    std::vector<Link*> Filed(Index const& index, Node const* end) const;
    // The links filed from and (or) to the end that pass the test, hidden ones only when asked.
    LinkBundle Listing(Node const* end, bool withHidden, bool from, bool to,
                       bool (*keep)(Link const*, Node const*)) const;
    // A listing of the whole list, for ends the index does not file.
    LinkBundle Query(Node const* end, bool withHidden,
                     LinkBundle (LinkBundle::*query)(Node const*, bool) const) const;
    void Moved(Link* link, std::function<void()> const& move);

    LinkHolder* holder_;
    mutable std::mutex lock_;
    mutable LinkBundle all_;
    std::unordered_map<Link const*, Place> places_;
    std::uint64_t lastRank_ = 0;
    // Links taken out whose places in the list wait for its next reading, so taking out many
    // links costs each one constant time, not a shift of the list.
    mutable std::unordered_set<Link const*> leaving_;
    Index from_;
    Index to_;
};

}  // namespace weft
