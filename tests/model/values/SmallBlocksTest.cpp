/*
 * Exercises the pool that cuts small blocks from regions, the allocator and page mapping for
 * larger tables, and the cache a thread puts in front of the pool. Overlapping blocks show up by
 * writing a pattern and reading it back; blocks handed out twice show up as a set of addresses
 * that is smaller than the number taken. Give is told the size that was passed to Take, since the
 * block itself is not asked for it. The threaded tests join their threads before looking at the
 * results.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "model/values/SmallBlocks.h"
#include "model/values/SmallBlocksAllocator.h"
#include "model/values/SmallBlocksCache.h"

namespace weft {
namespace {

TEST(SmallBlocks, BlocksOfEverySizeStayApartAcrossRegionsAndAreAligned) {
    SmallBlocks blocks;
    std::vector<std::pair<char*, std::size_t>> taken;
    std::size_t total = 0;
    // The loop ends only when more than two regions' worth of bytes has been asked for, so a third
    // region is needed. That exactly three are in use also limits what rounding and region ends
    // may waste.
    for (std::size_t i = 0; total < 2 * SmallBlocks::kRegionBytes + 4096; ++i) {
        // Sizes run 1, 38, 75 and so on, wrapping at kLargest, so they stay between 1 and kLargest
        // and neighbouring blocks differ in size.
        std::size_t bytes = 1 + (i * 37) % SmallBlocks::kLargest;
        auto* block = static_cast<char*>(blocks.Take(bytes));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % SmallBlocks::kGrain, 0u);
        // The fill is the low byte of the block's index, so blocks taken one after another carry
        // different bytes and an overlap changes one of them.
        std::memset(block, static_cast<int>(i & 0xff), bytes);
        taken.emplace_back(block, bytes);
        total += bytes;
    }
    EXPECT_EQ(blocks.Regions(), 3u);
    // Each block still holds what was written into it: none overlaps another.
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (std::size_t j = 0; j < taken[i].second; ++j)
            ASSERT_EQ(static_cast<unsigned char>(taken[i].first[j]), i & 0xff) << "block " << i;
    for (auto [block, bytes] : taken) blocks.Give(block, bytes);
}

TEST(SmallBlocks, AGivenBackBlockServesTheNextOfItsSizeOnly) {
    SmallBlocks blocks;
    void* first = blocks.Take(40);
    void* other = blocks.Take(24);
    blocks.Give(first, 40);
    // The free 40-byte block would be big enough for 24 bytes, but a free block serves only
    // requests that round to its own size.
    EXPECT_NE(blocks.Take(24), first);
    EXPECT_EQ(blocks.Take(37), first);  // the same rounded size
    blocks.Give(other, 24);
    // The null must not enter the free list: the Take that follows still returns other, the last
    // real block given.
    blocks.Give(nullptr, 24);
    EXPECT_EQ(blocks.Take(24), other);
}

TEST(SmallBlocks, LargeAndEmptyRequests) {
    SmallBlocks blocks;
    void* large = blocks.Take(SmallBlocks::kLargest + 1);
    std::memset(large, 1, SmallBlocks::kLargest + 1);
    blocks.Give(large, SmallBlocks::kLargest + 1);
    // A request one byte over kLargest bypasses the regions, so none has been opened even after
    // the block went back.
    EXPECT_EQ(blocks.Regions(), 0u);
    // Empty requests still get a block each, as two live results must have different addresses.
    EXPECT_NE(blocks.Take(0), blocks.Take(0));
}

// Sizes on each side of the pool's largest block and of a huge page, as a growing table asks.
TEST(SmallBlocksAllocator, EverySizeIsWholeAndGoesBack) {
    SmallBlocksAllocator<std::uint64_t> allocator;
    for (std::size_t bytes : {std::size_t{16}, SmallBlocks::kLargest, SmallBlocks::kLargest + 8,
                              SmallBlocks::kTableHugeFrom - 8, SmallBlocks::kTableHugeFrom,
                              SmallBlocks::kRegionBytes - 8, SmallBlocks::kRegionBytes,
                              3 * SmallBlocks::kRegionBytes + 8}) {
        // The sizes are whole multiples of the 8-byte element, from 16 bytes up. The smallest
        // gives a count of 2, so the first and last elements are always distinct and the sum is 1
        // + 2.
        std::size_t count = bytes / sizeof(std::uint64_t);
        std::uint64_t* block = allocator.allocate(count);
        ASSERT_NE(block, nullptr) << bytes;
        block[0] = 1;
        // Writing the last element touches the end of the block, which would fail if the
        // allocation had been rounded down.
        block[count - 1] = 2;
        EXPECT_EQ(block[0] + block[count - 1], 3u) << bytes;
        allocator.deallocate(block, count);
    }
}

// A kernel backs a mapping with huge pages only where one fits whole at an aligned address.
TEST(SmallBlocks, PagesFromTheThresholdOnAreWholeAlignedHugePages) {
    constexpr std::size_t kHuge = SmallBlocks::kRegionBytes;
    constexpr std::size_t kFrom = SmallBlocks::kTableHugeFrom;
    for (std::size_t bytes : {std::size_t{1}, std::size_t{4097}, kFrom - 1, kFrom, kHuge + 1}) {
        // MapPages returns the length it really mapped along with the address. The caller must
        // keep it, because munmap needs that length and not the one asked for.
        auto [block, mapped] = SmallBlocks::MapPages(bytes, kFrom);
        auto const at = reinterpret_cast<std::uintptr_t>(block);
        EXPECT_GE(mapped, bytes) << bytes;
        EXPECT_EQ(mapped % 4096, 0u) << bytes;
        EXPECT_EQ(at % 4096, 0u) << bytes;
        // From kFrom on, both the start and the length are multiples of kHuge. Where kHuge + 1
        // bytes falls on this side, it takes at least two huge pages.
        if (bytes >= kFrom) {
            EXPECT_EQ(at % kHuge, 0u) << bytes;
            EXPECT_EQ(mapped % kHuge, 0u) << bytes;
        } else {
            // Below the threshold less than one ordinary page is added: 1 byte maps 4096 and 4097
            // bytes map 8192.
            EXPECT_LT(mapped, bytes + 4096) << bytes;
        }
        auto* bytesMapped = static_cast<unsigned char*>(block);
        // Reading both ends shows that the whole range is mapped and starts as zeros, which the
        // caller can count on; the writes after it show that it is writable.
        EXPECT_EQ(bytesMapped[0] + bytesMapped[mapped - 1], 0) << bytes;
        bytesMapped[0] = bytesMapped[mapped - 1] = 1;
        munmap(block, mapped);
    }
}

TEST(SmallBlocks, ThreadsTakingAndGivingNeverShareABlock) {
    SmallBlocks blocks;
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    // One list per thread, made before the threads start, so that each can append to its own
    // without a lock.
    std::vector<std::vector<void*>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&blocks, &kept, t] {
            for (int i = 0; i < kRounds; ++i) {
                void* block = blocks.Take(48);
                // Even rounds keep their block and odd rounds return it, so free blocks circulate
                // between the threads while 10,000 per thread stay taken. A kept block handed out
                // again would make the set smaller than 40,000.
                if (i % 2 == 0)
                    kept[t].push_back(block);
                else
                    blocks.Give(block, 48);
            }
        });
    for (auto& thread : threads) thread.join();
    std::set<void*> distinct;
    for (auto const& list : kept) distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kRounds / 2));
}

// Blocks taken through one thread's cache and given back through another's are never handed
// out twice.
TEST(SmallBlocksCache, BlocksPassBetweenThreadsWithoutBeingHandedOutTwice) {
    SmallBlocks pool;
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    constexpr std::size_t kBytes = 48;
    std::vector<std::vector<void*>> kept(kThreads);
    // Runs work on every thread with its number and joins them all, so the second phase starts
    // only after the first has filled the lists and its caches have gone.
    auto onEachThread = [](auto work) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
        for (auto& thread : threads) thread.join();
    };
    onEachThread([&](int t) {
        SmallBlocksCache cache(pool);
        for (int i = 0; i < kRounds; ++i) {
            void* block = cache.Take(kBytes);
            // Stamps the block with the number of the thread that took it, for the second phase to
            // check.
            std::memset(block, t, kBytes);
            if (i % 2 == 0)
                kept[t].push_back(block);
            else
                cache.Give(block, kBytes);
        }
    });
    onEachThread([&](int t) {
        SmallBlocksCache cache(pool);
        // Thread t handles the list of thread t + 1, and thread 3 that of thread 0. No list is
        // touched by two threads, so none needs a lock.
        for (void* block : kept[(t + 1) % kThreads]) {
            // A kept block must still carry its taker's number. Another would mean that someone
            // else had written to it while it was in use.
            ASSERT_EQ(*static_cast<unsigned char*>(block), (t + 1) % kThreads);
            cache.Give(block, kBytes);
        }
        // The slots are refilled only after the thread has given back its whole list. Nothing is
        // returned after that, so the 40,000 blocks held at the end must differ.
        for (int i = 0; i < kRounds / 2; ++i) kept[(t + 1) % kThreads][i] = cache.Take(kBytes);
    });
    std::set<void*> distinct;
    for (auto const& list : kept) distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kRounds / 2));
}

// A cache that goes gives its spare blocks back to the pool.
TEST(SmallBlocksCache, ACacheGivesItsSpareBlocksBack) {
    SmallBlocks pool;
    void* given = nullptr;
    {
        SmallBlocksCache cache(pool);
        given = cache.Take(24);
        cache.Give(given, 24);
    }
    std::set<void*> taken;
    // The returned block need not be the first one handed out, so it is looked for among 64 takes.
    for (int i = 0; i < 64; ++i) taken.insert(pool.Take(24));
    EXPECT_TRUE(taken.contains(given));
}

TEST(SmallBlocksCache, LargeAndEmptyRequestsPassToThePool) {
    SmallBlocks pool;
    SmallBlocksCache cache(pool);
    void* large = cache.Take(SmallBlocks::kLargest + 1);
    std::memset(large, 1, SmallBlocks::kLargest + 1);
    cache.Give(large, SmallBlocks::kLargest + 1);
    // A null is ignored by the cache as well, whatever size comes with it.
    cache.Give(nullptr, 8);
    // Checked before the empty requests below, since those take real blocks and may open a region.
    EXPECT_EQ(pool.Regions(), 0u);
    EXPECT_NE(cache.Take(0), cache.Take(0));
}

}  // namespace
}  // namespace weft
