#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace weft {

class Hypertext;
class Node;

// A document's index of notes by identity number, by membership and by name. Identities and
// membership are exact at every moment; the name cache is rebuilt lazily on the document's
// index queue, and a walk over the notes answers while it is stale. Every read and change
// takes the index's lock; notes are never read under it.
class NodeIndex : public std::enable_shared_from_this<NodeIndex> {
public:
    NodeIndex() = default;
    virtual ~NodeIndex() = default;
    NodeIndex(NodeIndex const&) = delete;
    NodeIndex& operator=(NodeIndex const&) = delete;

    virtual void Add(Node* note);
    // Forgets the note. When the name cache points at it, the cache turns stale, so a note of
    // the same name further on is found again.
    virtual void Remove(Node* note);
    virtual void Renamed(Node*) { InvalidateNameCache(); }
    virtual void InvalidateNameCache();
    // For good: the cache is never rebuilt again.
    virtual void Cancel();
    virtual bool NeedsUpdate() const;
    // Queues a rebuild of the name cache on the document's index queue when it is stale.
    virtual void UpdateIfNeeded();
    virtual void RebuildNameCache();
    virtual Node* Find(std::uint32_t id) const;
    virtual Node* Find(std::uint32_t id, std::string const& creator) const;
    virtual Node* Find(std::string const& name) const;
    virtual Node* FindPrototype(std::string const& name) const;
    // The first note in document order with the name, aliases included.
    virtual Node* SlowFind(std::string const& name) const;
    virtual Node* SlowFindPrototype(std::string const& name) const;
    virtual bool Has(Node const* note) const;

private:
    Node* CachedName(std::string const& name) const;
    Hypertext* Document() const;

    mutable std::mutex lock_;
    Hypertext* document_ = nullptr;
    std::multimap<std::uint32_t, Node*> ids_;
    std::set<Node const*> members_;
    std::map<std::string, Node*> names_;
    bool stale_ = true;
    // Counts removals, so a rebuild that raced with one is not trusted.
    std::uint64_t removals_ = 0;
    std::atomic<bool> cancelled_{false};
};

}  // namespace weft
