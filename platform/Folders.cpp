/*
 * Picks each folder from an ordered list of candidates and returns its path without creating it.
 * The user's two folders are worked out from the environment on each call. The resource and module
 * folders are looked for beside the running program once, and the answer is kept in a function's
 * static.
 */
#include "platform/Folders.h"

#include <cstdlib>

namespace weft::platform {
namespace {

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the next candidate is tried.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path Home() {
    auto home = FromEnvironment("HOME");
    return home.empty() ? std::filesystem::temp_directory_path() : home;
}

std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    auto base = FromEnvironment(variable);
    if (base.empty()) base = Home() / fallback;
    return base / "Weftwander";
}

// The folder at `relative` from the installed program's, else `uninstalled`. Found beside the
// program wherever it was installed, so installing needs no rebuild; the program does not move
// while it runs, so callers look once.
std::filesystem::path BesideProgram(char const* relative, char const* uninstalled) {
    std::error_code error;
    // With the error code, a link that cannot be read does not throw; the uninstalled folder is
    // used instead.
    std::filesystem::path const program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // From a program at /opt/bin/w, a relative path of ../share/x gives /opt/bin/../share/x,
        // which is tidied to /opt/share/x.
        std::filesystem::path installed = program.parent_path() / relative;
        if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal();
    }
    return std::filesystem::path(uninstalled);
}

}  // namespace

std::filesystem::path SupportFolder() {
    auto folder = FromEnvironment("WEFTWANDER_SUPPORT_FOLDER");
    return folder.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : folder;
}

std::filesystem::path PreferencesFolder() {
    auto folder = FromEnvironment("WEFTWANDER_PREFERENCES_FOLDER");
    return folder.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : folder;
}

std::filesystem::path BundleFolder() {
    auto folder = FromEnvironment("WEFTWANDER_BUNDLE_FOLDER");
    // Read on each call, ahead of the kept answer, so the override wins even after a lookup.
    if (!folder.empty()) return folder;
    static std::filesystem::path const found = BesideProgram(WEFT_BUNDLE_FROM_PROGRAM, WEFT_SOURCE_RESOURCES);
    return found;
}

std::filesystem::path ModulesFolder() {
    static std::filesystem::path const found = BesideProgram(WEFT_MODULES_FROM_PROGRAM, WEFT_BUILD_MODULES);
    return found;
}

}  // namespace weft::platform
