#pragma once

#include <mutex>

namespace weft {

// Where change batches and ignore scopes keep their depths: a document.
class ChangeHolder {
public:
    virtual ~ChangeHolder() = default;

    // The number of open batches.
    virtual int AccumulatingChanges() const = 0;
    // Sets the batch depth; delivers the gathered changes when it reaches 0.
    virtual void AccumulateChanges(int depth) = 0;
    // Sets the batch depth without delivering.
    virtual void HoldChanges(int depth) = 0;
    virtual int IgnoringChanges() const = 0;
    virtual void IgnoreChanges(int depth) = 0;
    // Guards the depths; held only while a depth is read and changed.
    virtual std::recursive_mutex& Lock() const = 0;
    // Delivers the gathered changes unless a batch is open or changes are ignored.
    virtual void DoChanges() = 0;
};

}  // namespace weft
