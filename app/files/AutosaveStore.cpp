/*
 * Names, removes and recovers the copies that hold unsaved edits; the process number in a copy's
 * name is the record of which process keeps it. Recovery lists the folder, picks the copies whose
 * process no longer runs, renames each to a name of this process and hands it to KlxDocument to be
 * read. Names come from one unlocked static serial shared by all stores in the process, so calls
 * must stay on one thread.
 */
#include "app/files/AutosaveStore.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/document/KlxDocument.h"

namespace weft {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCopyExtension = ".klx";

// A copy is named "<process>-<serial>.klx"; 0 for a name that is not a copy's.
pid_t KeeperOf(std::string_view name) {
    if (name.starts_with('.') || !name.ends_with(kCopyExtension)) return 0;
    pid_t process = 0;
    // For "4121-3.klx" the parse stops at the dash and gives 4121; "notes.klx" has no number and
    // "4121.klx" stops at a dot, so both give 0.
    auto [end, failed] = std::from_chars(name.data(), name.data() + name.size(), process);
    if (failed != std::errc() || end == name.data() + name.size() || *end != '-') return 0;
    return process;
}

// Our own process keeps its copies; a process of another user counts as running.
bool IsRunning(pid_t process) {
    // Signal 0 delivers nothing and only tests whether the process could be signalled.
    return process == getpid() || kill(process, 0) == 0 || errno == EPERM;
}

}  // namespace

fs::path AutosaveStore::DefaultFolder() {
    fs::path state;
    // A relative XDG_STATE_HOME is passed over, as the XDG base directory rules ask.
    if (char const* home = std::getenv("XDG_STATE_HOME"); home != nullptr && *home == '/')
        state = home;
    else if (char const* user = std::getenv("HOME"); user != nullptr)
        state = fs::path(user) / ".local" / "state";
    else
        state = fs::temp_directory_path();
    return state / "Weftwander" / "autosave";
}

AutosaveStore::AutosaveStore(fs::path folder) : folder_(std::move(folder)) {}

std::string AutosaveStore::NewCopyPath() const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (!fs::is_directory(folder_, error)) return {};
    static unsigned serial = 0;
    for (;;) {
        fs::path copy = folder_ / (std::to_string(getpid()) + "-" + std::to_string(++serial) +
                                   std::string(kCopyExtension));
        if (!fs::exists(fs::symlink_status(copy, error))) return copy.string();
    }
}

void AutosaveStore::Remove(std::string const& copy) {
    std::error_code ignored;
    if (!copy.empty()) fs::remove(copy, ignored);
}

int AutosaveStore::RecoverAll(std::shared_ptr<Keyring> keyring,
                              std::function<void(std::shared_ptr<KlxDocument>, KlxReadError)> each) const {
    // Collected before the first rename, because renaming adds entries to the very folder being
    // walked.
    std::vector<fs::path> left;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        pid_t const keeper = KeeperOf(it->path().filename().string());
        if (keeper > 0 && !IsRunning(keeper) && it->is_regular_file(error)) left.push_back(it->path());
    }
    int reading = 0;
    for (fs::path const& copy : left) {
        // Renamed first, so that no other process of ours recovers it too.
        std::string const claimed = NewCopyPath();
        if (claimed.empty() || std::rename(copy.c_str(), claimed.c_str()) != 0) continue;
        KlxDocument::RecoverInBackground(claimed, keyring, each);
        ++reading;
    }
    return reading;
}

}  // namespace weft
