#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace weft {

// A document's structure lock: shared for walks and reads of the tree and the note list,
// exclusive for adding, moving, hiding, showing and destroying notes. Both holds nest on one
// thread, and the exclusive holder may take shared holds freely. A thread that holds shared
// holds and asks for the exclusive one lets go of them while it waits and takes them back
// when it is done, so a walk whose step changes the tree goes on where it was; the note the
// walk stands on must still be in the tree. A waiting writer goes before new readers, so
// walks that follow each other on several queues cannot keep the main thread out.
//
// What a reader may reach under a shared hold without the tree (a link taken out of the
// document) is freed through Reclaim: only once every hold taken before it has been let go.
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
    // How many times the lock has been taken exclusively: a reader that let it go and took it
    // back knows from it whether the tree may have changed meanwhile.
    std::uint64_t ExclusiveHolds() const { return exclusiveHolds_.load(); }

    // Lets the calling thread read under a hold that another thread keeps for it until this one
    // is done, as a walk that hands parts of its work to helpers and waits for them does: the
    // calling thread's own holds nest in the lent one and never wait, where a writer waiting for
    // the lock would otherwise keep them out while it waits for the lender.
    class Borrowed {
    public:
        explicit Borrowed(StructureLock const& lock) : lock_(lock) { ++lock_.SharedDepth(); }
        Borrowed(Borrowed const&) = delete;
        Borrowed& operator=(Borrowed const&) = delete;
        ~Borrowed() {
            if (--lock_.SharedDepth() == 0) lock_.ForgetSharedDepth();
        }

    private:
        StructureLock const& lock_;
    };

    // Runs free once no thread holds the lock: at once when none does, else when the last
    // holder lets go. Never waits, so it may be called with any lock held.
    void Reclaim(std::function<void()> free);

private:
    // The calling thread's shared holds of this lock.
    int& SharedDepth() const;
    void ForgetSharedDepth() const;
    // Whether the calling thread holds the lock in either way.
    bool HeldHere() const;
    // Runs what waits to be freed if no thread holds the lock now.
    void TryReclaim();

    pthread_rwlock_t mutex_;
    std::atomic<std::thread::id> owner_{};
    std::atomic<std::uint64_t> exclusiveHolds_{0};
    // Written only by the exclusive owner.
    int depth_ = 0;
    int setAside_ = 0;
    std::mutex reclaimLock_;
    std::vector<std::function<void()>> reclaimed_;
    std::atomic<bool> anyReclaimed_{false};
};

}  // namespace weft
