/*
 * Keeps three views of a document's notes: by number, by membership and by name. Adding and
 * removing notes updates the first two at once, while the names are only marked stale and rebuilt
 * later, from the index queue or by a prototype lookup. Until then, lookups by name walk the
 * document.
 */
#include "model/nodes/NodeIndex.h"

#include <vector>

#include "model/nodes/Hypertext.h"
#include "model/nodes/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeID.h"
#include "platform/OperationQueue.h"

namespace weft {

namespace {
bool IsPrototype(Node const* note) {
    return note->GetBoolean("IsPrototype");
}
}  // namespace

void NodeIndex::Add(Node* note) {
    if (note == nullptr) return;
    // Read before the lock is taken, since no note is read under it; Remove does the same.
    std::uint32_t id = note->GetWeftwanderID();
    std::lock_guard guard(lock_);
    if (document_ == nullptr) document_ = note->GetHypertext();
    // Notes of different creators may share a number, so they stand side by side under it.
    ids_.emplace(id, note);
    members_.insert(note);
    stale_ = true;
}

void NodeIndex::Remove(Node* note) {
    if (note == nullptr) return;
    std::uint32_t id = note->GetWeftwanderID();
    std::lock_guard guard(lock_);
    members_.erase(note);
    // Searched by pointer, because the note's name may have changed since the cache was built.
    for (auto entry = names_.begin(); entry != names_.end(); ++entry) {
        if (entry->second == note) {
            names_.erase(entry);
            stale_ = true;
            break;
        }
    }
    auto [first, last] = ids_.equal_range(id);
    for (auto entry = first; entry != last;)
        entry = entry->second == note ? ids_.erase(entry) : std::next(entry);
    // A rebuild that is walking the notes now finds a different count at its end and drops its
    // map, which may still point at this note.
    ++removals_;
}

void NodeIndex::InvalidateNameCache() {
    std::lock_guard guard(lock_);
    stale_ = true;
}

void NodeIndex::Cancel() {
    cancelled_ = true;
}

bool NodeIndex::NeedsUpdate() const {
    std::lock_guard guard(lock_);
    return stale_ && !cancelled_;
}

void NodeIndex::UpdateIfNeeded() {
    Hypertext* document = Document();
    if (document == nullptr || !NeedsUpdate()) return;
    // The task holds only a weak reference, so waiting in the queue does not keep the index alive;
    // once the index is gone, the task does nothing.
    document->IndexQueue().Add([weak = weak_from_this()] {
        if (auto index = weak.lock()) index->RebuildNameCache();
    });
}

// The notes are walked without the lock (reading a name takes the note's lock); the new
// cache is put in place only when no note was removed meanwhile.
void NodeIndex::RebuildNameCache() {
    Hypertext* document = nullptr;
    std::uint64_t removals = 0;
    {
        std::lock_guard guard(lock_);
        document = document_;
        removals = removals_;
    }
    if (document == nullptr || cancelled_) return;
    std::map<std::string, Node*> names;
    HypertextFacade(document).Apply([&](Node* note) {
        if (cancelled_ || note->IsAlias()) return;
        std::string name = note->Name();
        // Of two notes with one name, emplace keeps the one met first.
        if (!name.empty()) names.emplace(name, note);
    });
    std::lock_guard guard(lock_);
    // If the count was 4 at the start and is 5 now, the new map is dropped and stale_ is left as
    // it was.
    if (removals != removals_ || cancelled_) return;
    names_ = std::move(names);
    stale_ = false;
}

Node* NodeIndex::Find(std::uint32_t id) const {
    std::lock_guard guard(lock_);
    auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second;
}

Node* NodeIndex::Find(std::uint32_t id, std::string const& creator) const {
    std::vector<Node*> candidates;
    {
        std::lock_guard guard(lock_);
        auto [first, last] = ids_.equal_range(id);
        for (auto entry = first; entry != last; ++entry) candidates.push_back(entry->second);
    }
    for (Node* note : candidates) {
        NodeID identity = note->GetID();
        if (identity.GetID() == id && identity.GetCreator() == creator) return note;
    }
    return nullptr;
}

Node* NodeIndex::CachedName(std::string const& name) const {
    std::lock_guard guard(lock_);
    auto found = names_.find(name);
    return found == names_.end() ? nullptr : found->second;
}

Node* NodeIndex::Find(std::string const& name) const {
    if (NeedsUpdate()) return SlowFind(name);
    return CachedName(name);
}

Node* NodeIndex::FindPrototype(std::string const& name) const {
    if (NeedsUpdate()) const_cast<NodeIndex*>(this)->RebuildNameCache();
    // Asked again, because the rebuild may have dropped its map and left the cache stale.
    Node* note = NeedsUpdate() ? SlowFind(name) : CachedName(name);
    if (note == nullptr) return nullptr;
    // The name may belong first to an ordinary note, so the document is walked once more for a
    // prototype of that name.
    return IsPrototype(note) ? note : SlowFindPrototype(name);
}

Node* NodeIndex::SlowFind(std::string const& name) const {
    return HypertextFacade(Document()).First([&name](Node* note) { return note->Name() == name; });
}

Node* NodeIndex::SlowFindPrototype(std::string const& name) const {
    return HypertextFacade(Document()).First([&name](Node* note) {
        return IsPrototype(note) && note->Name() == name;
    });
}

Hypertext* NodeIndex::Document() const {
    std::lock_guard guard(lock_);
    return document_;
}

bool NodeIndex::Has(Node const* note) const {
    std::lock_guard guard(lock_);
    return members_.contains(note);
}

}  // namespace weft
