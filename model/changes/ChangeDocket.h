#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "model/collections/NodeSet.h"

namespace weft {

class Node;

// The change bits gathered per note since the last delivery. A null note stands for the
// whole document. Reports may come from several threads, so every access takes the lock.
class ChangeDocket {
public:
    using Entries = std::map<Node const*, std::uint64_t>;

    ChangeDocket() = default;
    ChangeDocket(ChangeDocket const& other);
    ChangeDocket& operator=(ChangeDocket const& other);
    virtual ~ChangeDocket() = default;

    virtual bool empty() const;
    virtual void clear();
    virtual void Add(Node const* note, std::uint64_t bits);
    // Merges the other docket, leaving out its whole-document entry.
    virtual void Add(ChangeDocket const& other);
    virtual void Remove(Node const* note);
    virtual bool Has(Node const* note) const;
    virtual bool HasChange(std::uint64_t mask) const;
    // Some entry has a bit other than the selection bit.
    virtual bool IsModified() const;
    // The notes of the entries that do not report a deletion.
    virtual NodeSet ChangedNodes() const;

    // A copy of the entries, to walk without holding the lock.
    Entries Snapshot() const;

private:
    mutable std::mutex lock_;
    Entries entries_;
};

}  // namespace weft
