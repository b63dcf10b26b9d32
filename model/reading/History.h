#pragma once

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/nodes/NodeID.h"

namespace weft {

class Hypertext;
class Node;

// One visit: the note and when it was made, in whole seconds since 1970. An item may be kept
// after its note left the history, so it holds the note's identity and finds the note again
// when asked; a note that is gone, hidden or in a closed document is no note.
class HistoryItem {
public:
    HistoryItem(Hypertext const* document, Node* note);
    virtual ~HistoryItem() = default;

    // The note, while it is in its document. For the caller's thread and operation only.
    Node* GetNode() const;
    long GetTime() const { return time_; }
    // The note's name; empty without a note.
    std::string Name() const;
    // Compares identities without reading the note, which may be gone.
    bool IsOf(Node const* note) const { return note_ == note; }
    // The note the item was made for, which may be gone: compare it, never read it.
    Node const* Note() const { return note_; }

private:
    std::weak_ptr<Hypertext*> document_;
    Node const* note_;
    NodeID id_;
    long time_;
};

// The notes a reader visited, oldest first; the last entry is the current one. The document
// removes a note from it when the note is hidden or deleted, which may happen on the work
// queue, so the list is locked, and the items it hands out are shared: one stays valid after
// the history dropped it.
class History {
public:
    using Items = std::vector<std::shared_ptr<HistoryItem>>;

    explicit History(Hypertext* document) : document_(document) {}
    virtual ~History() = default;
    History(History const&) = delete;
    History& operator=(History const&) = delete;

    // Called after every change of the list.
    virtual void UpdateClients() {}
    // Appends a visit unless the note is null or already the current one.
    virtual void Remember(Node* note);
    virtual void Remove(Node const* note);
    // With two entries or more, drops the current one and gives the new current entry.
    // Otherwise gives the current entry, if any, changes nothing and answers false.
    virtual bool Pop(std::shared_ptr<HistoryItem>& item);
    // As above, giving the note; the history must not be empty.
    virtual bool Pop(Node*& note);
    virtual bool CanBackup() const;
    virtual bool Current(std::shared_ptr<HistoryItem>& item) const;
    virtual void Reset() { RewindTo(0); }
    // Drops the entries from position n (0 is the oldest) on.
    virtual void RewindTo(int n);
    virtual bool HasRead(std::string const& name) const;
    virtual bool HasRead(Node const* note) const;
    virtual bool RecentlyRead(Node const* note, int) const;
    // A copy of the list, for display.
    virtual Items GetHistoryList() const;

    Hypertext* GetHypertext() const { return document_; }

private:
    // A removed note's entries stay until a read needs the whole list, so hiding or showing many
    // notes costs each one constant time; entries at the end go at once.
    bool IsRemoved(std::size_t entry) const;
    void DropRemovedAtEnd() const;
    void DropRemoved() const;

    Hypertext* document_;
    mutable std::mutex lock_;
    mutable Items items_;
    // When each entry was made, counted in entries made so far.
    mutable std::vector<std::uint64_t> made_;
    // For each note removed since the list was last cleaned, the count of entries made by then.
    mutable absl::flat_hash_map<Node const*, std::uint64_t> removed_;
    std::uint64_t madeCount_ = 0;
};

}  // namespace weft
