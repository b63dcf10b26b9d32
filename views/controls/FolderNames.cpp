/*
 * Reads picture folders and starts picture menus for the badge and fill menus.
 */
#include "views/controls/FolderNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/files/SFile.h"
#include "foundation/menus/SMenu.h"

namespace weft {

std::vector<std::string> FolderFileNames(SFile const& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (auto const& entry : std::filesystem::directory_iterator(folder.UnixPath(), error)) {
        std::string name = entry.path().filename().string();
        if (!name.empty() && name.front() != '.' && !entry.is_directory(error)) names.push_back(std::move(name));
    }
    // Directory order is unspecified, and both menus run a binary search on this list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string NameBeforeFirstDot(std::string const& name) {
    // Without a dot, find answers npos and the whole name is kept.
    return name.substr(0, name.find('.'));
}

void BeginPictureMenu(SMenu& menu) {
    menu.Clear();
    menu.Add("none");
    menu.Add("normal");
    menu.AddSeparator();
}

}  // namespace weft
