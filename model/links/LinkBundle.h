#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace weft {

class Link;
class Node;
class Path;
class TextSpan;

// An ordered list of links handed between parts of the system. It never owns its links; its
// queries answer new bundles in the same order.
class LinkBundle {
public:
    using Callback = std::function<void(Link*)>;
    using Predicate = std::function<bool(Link*)>;

    // Orders links by where their anchors start in the source text.
    struct LinkStartComparator {
        bool operator()(Link const* a, Link const* b) const;
    };

    LinkBundle() = default;
    LinkBundle(LinkBundle const&) = default;
    LinkBundle& operator=(LinkBundle const&) = default;
    LinkBundle(LinkBundle&&) noexcept = default;
    LinkBundle& operator=(LinkBundle&&) noexcept = default;
    explicit LinkBundle(std::vector<Link*> links) : links_(std::move(links)) {}
    virtual ~LinkBundle() = default;

    std::size_t size() const { return links_.size(); }
    bool empty() const { return links_.empty(); }
    auto begin() { return links_.begin(); }
    auto end() { return links_.end(); }
    auto begin() const { return links_.begin(); }
    auto end() const { return links_.end(); }
    Link* at(std::size_t index) const { return links_.at(index); }
    bool operator==(LinkBundle const& other) const { return links_ == other.links_; }

    void Add(Link* link) { links_.push_back(link); }
    void AddItem(Link* link) { Add(link); }
    void Add(LinkBundle const& other);
    bool Has(Link const* link) const;
    // The first position of the link, or size() when it is absent.
    std::size_t IndexOf(Link const* link) const;
    // Removes every occurrence.
    void Remove(Link const* link);
    // Moves the link just before (or after) another; to the end when that one is absent.
    void Insert(Link* link, Link const* before, bool after);
    // Moves the link to a position (one further when after, unless that is the end); to the
    // end when the position is not below the size.
    void Insert(Link* link, std::size_t index, bool after);
    // Swaps two links that are both in the bundle.
    void Exchange(Link* a, Link* b);
    void clear() { links_.clear(); }
    LinkBundle sort() const;

    virtual void Apply(Callback const& callback) const;
    virtual LinkBundle Collect(Predicate const& predicate) const;
    virtual bool Every(Predicate const& predicate) const;
    virtual bool Any(Predicate const& predicate) const;
    virtual Link* First(Predicate const& predicate) const;

    LinkBundle OmitHidden() const;
    LinkBundle OmitPrototypes() const;
    LinkBundle OmitWebLinks() const;
    // Links whose name (or "untitled") the regular expression matches; the empty pattern and
    // "*" keep every link, and so does a pattern that does not compile or a failed match.
    LinkBundle OnPath(std::string const& pattern) const;
    LinkBundle NotOnPath(std::string const& pattern) const;
    LinkBundle LinksOnPath(Path const& path, bool withHidden) const;
    LinkBundle ListLinks(Node const* end, bool withHidden) const;
    LinkBundle ListLinksFrom(Node const* end, bool withHidden) const;
    LinkBundle ListLinksTo(Node const* end, bool withHidden) const;
    LinkBundle ListBasicLinksFrom(Node const* end, bool withHidden) const;
    LinkBundle ListBasicLinksTo(Node const* end, bool withHidden) const;
    LinkBundle ListWebLinksFrom(Node const* end, bool withHidden) const;
    LinkBundle ListTextLinksFrom(Node const* end, bool withHidden) const;
    LinkBundle ListTextLinksTo(Node const* end, bool withHidden) const;
    // The first link from each source note.
    LinkBundle WithUniqueSources() const;

    // The links' record text relative to a stretch of source text, for copying it with its links.
    std::string ToString(TextSpan const& span) const;

private:
    LinkBundle Matching(std::string const& pattern, bool keepMatches) const;
    LinkBundle Listing(bool withHidden, std::function<bool(Link const*)> const& keep) const;

    std::vector<Link*> links_;
};

}  // namespace weft
