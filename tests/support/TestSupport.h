#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace weft::test {

// Folder holding the repository's test fixtures.
std::filesystem::path TestData(const std::string& relative = {});

// A fresh empty folder, removed when the test process ends.
std::filesystem::path TemporaryFolder();

// Runs GLib's default main context until `done` holds or `timeout` has passed; answers
// whether `done` held. Needs no display. `done` is checked on the calling thread.
bool PumpMainLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// A door that opens once and stays open, for ordering threads in a test without sleeps.
class Gate {
public:
    void Open();
    void Wait();
    // True when the gate opened within `timeout`.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// While alive, collects the lines the program logs (from any thread) instead of printing
// them. Lines of other log domains pass through.
class LogCapture {
public:
    struct Line {
        platform::LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(const std::string& message) const;

private:
    friend struct LogCaptureWriter;
    LogCapture* outer_;
    std::vector<Line> lines_;
};

}  // namespace weft::test
