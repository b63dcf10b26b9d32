#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/changes/ChangeDocket.h"

namespace weft {

class Changeable;
class StructureLock;

// A document's changes not yet delivered: the docket, the ignore level (reports are taken
// only while it is 0) and the hold level (the number of open batches). A delivery works on a
// copy and tells each view what to refresh; it runs on the main thread, where views live.
class Change {
public:
    Change() = default;
    Change(Change const& other);
    Change& operator=(Change const& other);
    virtual ~Change() = default;

    virtual ChangeDocket const& Docket() const { return docket_; }
    virtual void Add(Node const* note, std::uint64_t bits);
    virtual void Add(Change const& other);
    virtual void Clear();
    // Drops the note's entry whatever the ignore level; never waits for a delivery.
    virtual void Remove(Node const* note);
    virtual void Enable(int level) { ignore_ = level; }
    virtual int GetEnabled() const { return ignore_; }
    virtual bool Enabled() const { return ignore_ == 0; }
    virtual bool HasChange(std::uint64_t mask) const { return docket_.HasChange(mask); }
    virtual bool empty() const { return docket_.empty(); }
    virtual bool IsModified() const { return docket_.IsModified(); }
    virtual NodeSet ChangedNodes() const;
    virtual int Holding() const { return hold_; }
    virtual void Hold(int level) { hold_ = level; }

    // Tells each view that is not ignoring changes. Main thread only.
    virtual void ExecuteFor(std::vector<std::shared_ptr<Changeable>> const& views);
    // Asks the view which notes need what, then has it refresh. Main thread only.
    virtual void ExecuteFor(Changeable& view);
    // The document's structure lock, held shared while a view is asked about one note, so no
    // thread frees the note meanwhile (its destruction ends under the lock held exclusively).
    void GuardNotesWith(StructureLock* structure) { structure_ = structure; }
    virtual void UpdateView(Changeable& view);

    // True on a thread that is running a delivery right now, so a report a view makes while
    // it is told of changes waits for the next delivery instead of starting one inside it.
    static bool IsDelivering();

private:
    std::atomic<int> ignore_{0};
    std::atomic<int> hold_{0};
    bool text_ = false;
    bool update_ = false;
    bool layout_ = false;
    ChangeDocket docket_;
    StructureLock* structure_ = nullptr;
};

}  // namespace weft
