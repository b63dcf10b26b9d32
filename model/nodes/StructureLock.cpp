#include "model/nodes/StructureLock.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace weft {

namespace {
// The shared holds of the calling thread, per lock; a thread holds few locks at once.
thread_local std::vector<std::pair<StructureLock const*, int>> tSharedHolds;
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
    for (auto& [lock, depth] : tSharedHolds)
        if (lock == this) return depth;
    return tSharedHolds.emplace_back(this, 0).second;
}

void StructureLock::ForgetSharedDepth() const {
    std::erase_if(tSharedHolds, [this](auto const& hold) { return hold.first == this; });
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
