#pragma once

#include <pthread.h>

#include <atomic>
#include <thread>

namespace weft {

// A document's structure lock: shared for walks and reads of the tree and the note list,
// exclusive for adding, moving, hiding, showing and destroying notes. Both holds nest on one
// thread, and the exclusive holder may take shared holds freely. A thread that holds shared
// holds and asks for the exclusive one lets go of them while it waits and takes them back
// when it is done, so a walk whose step changes the tree goes on where it was; the note the
// walk stands on must still be in the tree. A waiting writer goes before new readers, so
// walks that follow each other on several queues cannot keep the main thread out.
class StructureLock {
public:
    StructureLock();
    ~StructureLock();
    StructureLock(StructureLock const&) = delete;
    StructureLock& operator=(StructureLock const&) = delete;

    void lock();
    void unlock();
    void lock_shared();
    void unlock_shared();

    // Whether the calling thread holds the exclusive lock.
    bool IsOwner() const { return owner_.load() == std::this_thread::get_id(); }

private:
    // The calling thread's shared holds of this lock.
    int& SharedDepth() const;
    void ForgetSharedDepth() const;

    pthread_rwlock_t mutex_;
    std::atomic<std::thread::id> owner_{};
    // Written only by the exclusive owner.
    int depth_ = 0;
    int setAside_ = 0;
};

}  // namespace weft
