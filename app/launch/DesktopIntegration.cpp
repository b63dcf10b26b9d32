#include "app/launch/DesktopIntegration.h"

#include <glib.h>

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

std::optional<std::string> ReadText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool AnyHas(fs::path const& userData, std::vector<fs::path> const& systemData, fs::path const& relative) {
    std::error_code error;
    if (fs::exists(userData / relative, error)) return true;
    for (auto const& folder : systemData)
        if (fs::exists(folder / relative, error)) return true;
    return false;
}

bool Write(fs::path const& path, std::string const& text) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    FileReplacement file(path.string());
    return file.Write(text) && file.Commit();
}

// Runs a database tool on the folder; a missing tool is logged, never fatal.
void Update(char const* tool, fs::path const& folder) {
    std::string const path = folder.string();
    char const* argv[] = {tool, path.c_str(), nullptr};
    GError* error = nullptr;
    gint status = 0;
    if (!g_spawn_sync(
            nullptr, const_cast<char**>(argv), nullptr,
            GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
            nullptr, nullptr, nullptr, nullptr, &status, &error)) {
        platform::Log(platform::LogLevel::Warning, std::string(tool) + " could not run: " + error->message);
        g_error_free(error);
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
    if (error) return;
    // The databases take a while to update, and the program needs none of it to start.
    std::thread([user = fs::path(g_get_user_data_dir()), systemData = std::move(systemData),
                 bundle = platform::BundleFolder(), program = program.string()] {
        try {
            EnsureInstalled(user, systemData, bundle, program);
        } catch (std::exception const& failure) {
            platform::Log(platform::LogLevel::Warning,
                          std::string("The desktop entry could not be installed: ") + failure.what());
        }
    }).detach();
}

}  // namespace weft
