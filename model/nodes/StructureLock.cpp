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
    pthread_rwlock_destroy(&mutex_);
}

int& StructureLock::SharedDepth() const {
    for (std::size_t i = 0; i < tSharedHoldCount; ++i)
        if (tSharedHolds[i].lock == this) return tSharedHolds[i].depth;
    if (tSharedHoldCount == kMaxSharedHolds) {
        platform::Log(platform::LogLevel::Error, "StructureLock: too many documents read at once on one thread");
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
    owner_ = std::this_thread::get_id();
    depth_ = 1;
    setAside_ = setAside;
}

void StructureLock::unlock() {
    if (--depth_ > 0) return;
    int const setAside = std::exchange(setAside_, 0);
    owner_ = std::thread::id();
    pthread_rwlock_unlock(&mutex_);
    if (setAside == 0) return;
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
}

}  // namespace weft
