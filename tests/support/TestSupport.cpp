/*
 * Supplies the helpers the tests share: scratch folders, a bounded run of the main loop, a one-way
 * gate between threads, and log capture. Scratch folders are listed in a function-local static
 * whose destructor deletes them at exit. Log captures form a stack linked through outer_, with one
 * process-wide writer passing matching lines to the top one. A single mutex guards both that stack
 * and the collected lines, since lines may arrive from other threads.
 */
#include "tests/support/TestSupport.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

namespace weft::test {
namespace {

struct TemporaryFolders {
    std::vector<std::filesystem::path> made;
    ~TemporaryFolders() {
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing out of a destructor, which
        // would end the process.
        for (const auto& folder : made) std::filesystem::remove_all(folder, ignored);
    }
};

TemporaryFolders& Folders() {
    static TemporaryFolders folders;
    return folders;
}

}  // namespace

std::filesystem::path TestData(const std::string& relative) {
    return std::filesystem::path(WEFT_TESTDATA_DIR) / relative;
}

std::filesystem::path TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "weft-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern is the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    Folders().made.emplace_back(pattern);
    return pattern;
}

bool PumpMainLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A ticking source wakes the blocking iteration, so a condition that another thread
    // makes true, or the deadline, is noticed without busy waiting.
    GSource* tick = g_timeout_source_new(5);
    g_source_set_callback(
        tick, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(tick, nullptr);
    // Checked before the first iteration, so a condition that already holds returns true even with
    // a zero timeout and dispatches nothing. The deadline is looked at only between iterations, so
    // a slow callback can overrun it.
    bool held = done();
    while (!held && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
        held = done();
    }
    g_source_destroy(tick);
    // Destroying detaches the source from the context; the reference from g_timeout_source_new is
    // still ours to drop.
    g_source_unref(tick);
    return held;
}

void Gate::Open() {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a waiter cannot miss the notification between testing open_ and
    // falling asleep.
    open_ = true;
    opened_.notify_all();
}

void Gate::Wait() {
    std::unique_lock lock(mutex_);
    // The predicate lets a late caller through at once and sends a spurious wake-up back to
    // waiting.
    opened_.wait(lock, [this] { return open_; });
}

bool Gate::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return opened_.wait_for(lock, timeout, [this] { return open_; });
}

// GLib takes one writer per process, so it is installed once and hands the program's lines
// to the innermost live capture.
struct LogCaptureWriter {
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static LogCapture*& Current() {
        static LogCapture* current = nullptr;
        return current;
    }

    static void InstallOnce() {
        static std::once_flag once;
        std::call_once(once, [] { g_log_set_writer_func(Write, nullptr, nullptr); });
    }

    static GLogWriterOutput Write(GLogLevelFlags flags, const GLogField* fields, gsize count, gpointer data) {
        const char* domain = nullptr;
        const char* message = "";
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = static_cast<const char*>(fields[i].value);
            if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = static_cast<const char*>(fields[i].value);
        }
        // The lock lasts only for this block, so the default writer runs without it.
        if (domain && std::strcmp(domain, platform::kLogDomain) == 0) {
            std::lock_guard lock(Mutex());
            if (LogCapture* capture = Current()) {
                capture->lines_.push_back({LevelOf(flags), message});
                return G_LOG_WRITER_HANDLED;
            }
        }
        return g_log_writer_default(flags, fields, count, data);
    }

    static platform::LogLevel LevelOf(GLogLevelFlags flags) {
        // Tested bit by bit, so extra flags do no harm; a level not named here, such as critical,
        // counts as Error.
        if (flags & G_LOG_LEVEL_DEBUG) return platform::LogLevel::Debug;
        if (flags & G_LOG_LEVEL_INFO) return platform::LogLevel::Info;
        if (flags & G_LOG_LEVEL_WARNING) return platform::LogLevel::Warning;
        return platform::LogLevel::Error;
    }
};

LogCapture::LogCapture() {
    LogCaptureWriter::InstallOnce();
    std::lock_guard lock(LogCaptureWriter::Mutex());
    // With A alive and B made inside it, B.outer_ is A and lines go to B alone until B ends.
    // Captures must therefore end in reverse order of their making.
    outer_ = LogCaptureWriter::Current();
    LogCaptureWriter::Current() = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogCaptureWriter::Mutex());
    LogCaptureWriter::Current() = outer_;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(LogCaptureWriter::Mutex());
    return lines_;
}

bool LogCapture::Contains(const std::string& message) const {
    // Searches a copy, outside the lock; the whole message has to be equal, not just a part of it.
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const Line& line) { return line.message == message; });
}

}  // namespace weft::test
