#include "formats/document/PieceLine.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace weft {
namespace {

enum class Slot { Free, Filled, Making, Made };

// What the threads share, under its lock. Piece number n lives in slot n % slots.
struct Line {
    explicit Line(std::size_t count) : slots(count, Slot::Free) {}

    // The earliest filled piece no thread has taken, taken.
    std::optional<std::size_t> Take() {
        for (std::size_t piece = passed; piece < filled; ++piece)
            if (Slot& slot = slots[piece % slots.size()]; slot == Slot::Filled) {
                slot = Slot::Making;
                return piece % slots.size();
            }
        return std::nullopt;
    }

    std::mutex lock;
    std::condition_variable madeOne;
    std::condition_variable filledOne;
    std::vector<Slot> slots;
    std::size_t filled = 0;  // pieces filled so far
    std::size_t passed = 0;  // pieces handed on so far
    bool ending = false;
    // The first failure to make a piece, on any thread: the calling thread throws it again.
    std::exception_ptr failed;
};

void MakeIn(Line& line, std::unique_lock<std::mutex>& held, std::size_t slot, PieceLine::Work const& work) {
    held.unlock();
    std::exception_ptr failure;
    try {
        work.make(slot);
    } catch (...) {
        failure = std::current_exception();
    }
    held.lock();
    if (failure && !line.failed) line.failed = failure;
    line.slots[slot] = Slot::Made;
}

// Lets the helpers go once the calling thread leaves, however it leaves.
struct Ending {
    ~Ending() {
        {
            std::lock_guard held(line.lock);
            line.ending = true;
        }
        line.filledOne.notify_all();
    }
    Line& line;
};

}  // namespace

void PieceLine::Run(unsigned helpers, std::size_t slots, Work const& work) {
    Line line(std::max<std::size_t>(slots, 1));
    std::vector<std::jthread> threads;
    Ending const ending{line};
    for (unsigned i = 0; i < helpers; ++i)
        threads.emplace_back([&line, &work] {
            std::unique_lock held(line.lock);
            for (;;) {
                if (std::optional<std::size_t> slot = line.Take()) {
                    MakeIn(line, held, *slot, work);
                    line.madeOne.notify_one();
                } else if (line.ending) {
                    return;
                } else {
                    line.filledOne.wait(held);
                }
            }
        });

    std::size_t const count = line.slots.size();
    bool more = true;
    std::unique_lock held(line.lock);
    for (;;) {
        while (more && line.filled - line.passed < count) {
            std::size_t const slot = line.filled % count;
            held.unlock();
            more = work.fill(slot);
            held.lock();
            if (!more) break;
            line.slots[slot] = Slot::Filled;
            ++line.filled;
            line.filledOne.notify_one();
        }
        if (line.failed) std::rethrow_exception(line.failed);
        if (!more && line.passed == line.filled) return;
        std::size_t const next = line.passed % count;
        if (line.slots[next] == Slot::Made) {
            held.unlock();
            work.pass(next);
            held.lock();
            line.slots[next] = Slot::Free;
            ++line.passed;
        } else if (std::optional<std::size_t> slot = line.Take()) {
            MakeIn(line, held, *slot, work);
        } else {
            line.madeOne.wait(held);
        }
    }
}

}  // namespace weft
