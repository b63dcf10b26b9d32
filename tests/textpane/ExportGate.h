#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace weft::test {

// Holds an export on its queue until the test opens the gate, and tells the test when one
// waits there.
struct ExportGate {
    // On the export's thread.
    void Pass() {
        waiting = true;
        while (!open) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Whether an export came to the gate within a few seconds.
    bool Reached() const {
        for (int i = 0; i < 1000 && !waiting; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return waiting;
    }

    std::atomic<bool> open{false};
    std::atomic<bool> waiting{false};
};

}  // namespace weft::test
