/*
 * Puts the program's desktop entry, icon and document type into the user's data folder when no
 * data folder holds them. The path of the running program and the list of data folders are
 * collected on the calling thread; the rest runs on a detached one. Each of the three pieces is
 * looked for on its own and, where missing, read from the bundle and written. The entry and the
 * type are then followed by the tool that rebuilds their database, which has to find the new file
 * in place.
 */
#include "app/launch/DesktopIntegration.h"

#include <fcntl.h>
#include <glib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

#include "foundation/files/FileReplacement.h"
#include "platform/Folders.h"
#include "platform/Log.h"

namespace weft {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProgramMark = "@WEFTWANDER_PROGRAM@";

// The program as one argument of the entry's command line: quoted when it holds anything but
// plain path characters, "%" doubled, and the string level's backslashes doubled again.
std::string ExecArgument(std::string const& program) {
    // Stays true while each character may stand unquoted. "/opt/weft" comes back as it is;
    // "/opt/my weft" comes back in double quotes because of the space, and "/opt/100%" becomes
    // "/opt/100%%" in quotes, since a single "%" would begin a field code. Bytes outside ASCII
    // also call for quotes but are copied unchanged.
    bool plain = true;
    std::string quoted;
    for (char c : program) {
        bool const safe =
            g_ascii_isalnum(c) || std::string_view("/._+-,=:@").find(c) != std::string_view::npos;
        plain = plain && safe;
        if (c == '%') {
            quoted += "%%";
        } else if (c == '"' || c == '`' || c == '$') {
            quoted += std::string("\\") + c;
        } else if (c == '\\') {
            quoted += "\\\\\\\\";
        } else {
            quoted += c;
        }
    }
    return plain ? quoted : "\"" + quoted + "\"";
}

// Nothing when the file cannot be opened. An empty file gives an empty string, which still counts
// as text to the callers.
std::optional<std::string> ReadText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool AnyHas(fs::path const& userData, std::vector<fs::path> const& systemData, fs::path const& relative) {
    // With an error code given, exists() does not throw: a folder that cannot be looked into
    // counts as not having the file, and the search goes on.
    std::error_code error;
    if (fs::exists(userData / relative, error)) return true;
    for (auto const& folder : systemData)
        if (fs::exists(folder / relative, error)) return true;
    return false;
}

bool Write(fs::path const& path, std::string const& text) {
    std::error_code error;
    // The error is not looked at, because a missing folder shows in the write that follows.
    fs::create_directories(path.parent_path(), error);
    FileReplacement file(path.string());
    return file.Write(text) && file.Commit();
}

// Runs a database tool on the folder; a missing tool is logged, never fatal. Spawned, not
// forked: a fork copies the whole program's page tables and makes every page it has written
// fault once more, which slowed the document read beside it by a third.
void Update(char const* tool, fs::path const& folder) {
    std::string const path = folder.string();
    char const* argv[] = {tool, path.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The order matters: standard error becomes a copy of standard output, so that one must point
    // at /dev/null already. The closing from descriptor 3 up comes last and keeps the program's
    // open files out of the tool.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // Default signal handling and no signals held, whatever this thread has.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals outlive an exec, so both are reset for the tool. The two sets
    // count only because the flags below name them.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // The tool is searched for along PATH. The error number is the return value, not errno, which
    // is why strerror is given that value below.
    int const failed = posix_spawnp(&pid, tool, &actions, &attributes, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        platform::Log(platform::LogLevel::Warning, std::string(tool) + " could not run: " + std::strerror(failed));
        return;
    }
    int status = 0;
    // Waits until the tool has ended, so that no zombie stays behind; a signal that interrupts the
    // wait only starts it again. The tool's exit status is not used.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::string DesktopIntegration::DesktopEntry(std::string const& templateText, std::string const& program) {
    std::string entry = templateText;
    for (std::size_t at = entry.find(kProgramMark); at != std::string::npos;
         at = entry.find(kProgramMark, at))
        entry.replace(at, kProgramMark.size(), ExecArgument(program));
    return entry;
}

// A piece found in any data folder is left as it is, even when its content differs from the
// bundle's. One that cannot be read or written is passed over, and the others are still tried.
bool DesktopIntegration::EnsureInstalled(fs::path const& userData, std::vector<fs::path> const& systemData,
                                         fs::path const& bundle, std::string const& program) {
    fs::path const entry = fs::path("applications") / kDesktopFile;
    fs::path const type = fs::path("mime") / "packages" / kMimeFile;
    bool installed = false;
    if (!AnyHas(userData, systemData, entry)) {
        std::optional<std::string> text = ReadText(bundle / kDesktopTemplate);
        if (text && Write(userData / entry, DesktopEntry(*text, program))) {
            Update("update-desktop-database", userData / "applications");
            installed = true;
        }
    }
    if (!AnyHas(userData, systemData, kIcon)) {
        std::optional<std::string> icon = ReadText(bundle / kIcon);
        // The write stands before "|| installed" on purpose: the other way round, an entry
        // installed above would end the evaluation early and the icon would not be written.
        installed = (icon && Write(userData / kIcon, *icon)) || installed;
    }
    if (!AnyHas(userData, systemData, type)) {
        std::optional<std::string> text = ReadText(bundle / kMimeType);
        if (text && Write(userData / type, *text)) {
            Update("update-mime-database", userData / "mime");
            installed = true;
        }
    }
    return installed;
}

void DesktopIntegration::EnsureInstalledForUser() {
    std::vector<fs::path> systemData;
    for (char const* const* folder = g_get_system_data_dirs(); *folder != nullptr; ++folder)
        systemData.emplace_back(*folder);
    std::error_code error;
    fs::path const program = fs::read_symlink("/proc/self/exe", error);
    // Without the program's path the entry would have no command to run, so nothing is installed.
    if (error) return;
    // The databases take a while to update, and the program needs none of it to start.
    std::thread([user = fs::path(g_get_user_data_dir()), systemData = std::move(systemData),
                 bundle = platform::BundleFolder(), program = program.string()] {
        // An exception leaving a thread's function would end the whole program, so it is caught
        // and logged here.
        try {
            EnsureInstalled(user, systemData, bundle, program);
        } catch (std::exception const& failure) {
            platform::Log(platform::LogLevel::Warning,
                          std::string("The desktop entry could not be installed: ") + failure.what());
        }
    }).detach();
}

}  // namespace weft
