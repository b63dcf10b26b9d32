#include "model/nodes/StructureLock.h"

#include <cstddef>
#include <cstdlib>
#include <utility>

#include "platform/Log.h"

namespace weft {

namespace {
// The shared holds of the calling thread, per lock. Plain storage with nothing to destroy, since
// a document may be destroyed after the thread's own storage is gone (at exit); a thread holds
// few documents' locks at once.
struct SharedHold {
    StructureLock const* lock;
    int depth;
};
constexpr std::size_t kMaxSharedHolds = 32;
thread_local SharedHold tSharedHolds[kMaxSharedHolds];
thread_local std::size_t tSharedHoldCount = 0;
}  // namespace

StructureLock::StructureLock() {
    pthread_rwlockattr_t attributes;
    pthread_rwlockattr_init(&attributes);
    pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    pthread_rwlock_init(&mutex_, &attributes);
    pthread_rwlockattr_destroy(&attributes);
}

StructureLock::~StructureLock() {
    for (auto& free : reclaimed_) free();
    pthread_rwlock_destroy(&mutex_);
}

int& StructureLock::SharedDepth() const {
    for (std::size_t i = 0; i < tSharedHoldCount; ++i)
        if (tSharedHolds[i].lock == this) return tSharedHolds[i].depth;
    if (tSharedHoldCount == kMaxSharedHolds) {
        platform::Log(platform::LogLevel::Error,
                      "StructureLock: too many documents read at once on one thread");
        std::abort();
    }
    tSharedHolds[tSharedHoldCount] = {this, 0};
    return tSharedHolds[tSharedHoldCount++].depth;
}

void StructureLock::ForgetSharedDepth() const {
    for (std::size_t i = 0; i < tSharedHoldCount; ++i)
        if (tSharedHolds[i].lock == this) {
            tSharedHolds[i] = tSharedHolds[--tSharedHoldCount];
            return;
        }
}

bool StructureLock::HeldHere() const {
    if (IsOwner()) return true;
    for (std::size_t i = 0; i < tSharedHoldCount; ++i)
        if (tSharedHolds[i].lock == this) return tSharedHolds[i].depth > 0;
    return false;
}

void StructureLock::Reclaim(std::function<void()> free) {
    {
        std::lock_guard guard(reclaimLock_);
        reclaimed_.push_back(std::move(free));
        anyReclaimed_ = true;
    }
    TryReclaim();
}

// A thread that holds the lock itself leaves the work to its last letting go. Taking the lock
// exclusively, even for a moment, shows that every hold older than the work has ended; the
// work then runs without the lock.
void StructureLock::TryReclaim() {
    if (!anyReclaimed_.load() || HeldHere()) return;
    if (pthread_rwlock_trywrlock(&mutex_) != 0) return;
    std::vector<std::function<void()>> reclaimed;
    {
        std::lock_guard guard(reclaimLock_);
        reclaimed.swap(reclaimed_);
        anyReclaimed_ = false;
    }
    pthread_rwlock_unlock(&mutex_);
    for (auto& free : reclaimed) free();
}

void StructureLock::lock() {
    if (IsOwner()) {
        ++depth_;
        return;
    }
    int& shared = SharedDepth();
    int const setAside = shared;
    if (setAside > 0) pthread_rwlock_unlock(&mutex_);
    ForgetSharedDepth();
    pthread_rwlock_wrlock(&mutex_);
    ++exclusiveHolds_;
    owner_ = std::this_thread::get_id();
    depth_ = 1;
    setAside_ = setAside;
}

void StructureLock::unlock() {
    if (--depth_ > 0) return;
    int const setAside = std::exchange(setAside_, 0);
    owner_ = std::thread::id();
    pthread_rwlock_unlock(&mutex_);
    if (setAside == 0) {
        TryReclaim();
        return;
    }
    pthread_rwlock_rdlock(&mutex_);
    SharedDepth() = setAside;
}

void StructureLock::lock_shared() {
    if (IsOwner()) {
        ++depth_;
        return;
    }
    if (SharedDepth()++ == 0) pthread_rwlock_rdlock(&mutex_);
}

void StructureLock::unlock_shared() {
    if (IsOwner()) {
        unlock();
        return;
    }
    int& shared = SharedDepth();
    if (--shared > 0) return;
    ForgetSharedDepth();
    pthread_rwlock_unlock(&mutex_);
    TryReclaim();
}

}  // namespace weft
