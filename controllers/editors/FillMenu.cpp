/*
 * Rebuilds the fill menu from nothing: the two fixed entries first, then the pictures in the
 * user's folder, then those in the other folder whose names are not listed yet.
 */
#include "controllers/editors/FillMenu.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/files/SFile.h"
#include "foundation/menus/SMenu.h"

namespace weft {

namespace {

// The names of the folder's JPEG files, sorted; none for a missing folder.
std::vector<std::string> PictureNames(SFile const& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // An error opening the folder leaves the loop nothing to visit, so the list stays empty.
    for (auto const& entry : std::filesystem::directory_iterator(folder.UnixPath(), error)) {
        std::filesystem::path const& path = entry.path();
        if (path.extension() == ".jpg" && !path.stem().empty() && path.stem().string().front() != '.')
            names.push_back(path.stem().string());
    }
    // Build() searches this list with binary_search, which needs it sorted.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void FillMenu::Build() {
    menu_.Clear();
    menu_.Add("none");
    menu_.Add("normal");
    std::vector<std::string> const mine = PictureNames(SFile::UserFillFolder());
    for (std::string const& name : mine) menu_.Add(name);
    for (std::string const& name : PictureNames(SFile::FillFolder()))
        if (!std::binary_search(mine.begin(), mine.end(), name)) menu_.Add(name);
}

}  // namespace weft
