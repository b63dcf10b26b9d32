/*
 * Fills the menu from two folders, the user's and then the built-in one, using the folder helpers
 * the fill menu also uses. An item is added by name first and gets its icon afterwards, found
 * again by that name. The built flag is set before the folders are read, so files added later do
 * not appear in this menu.
 */
#include "views/controls/BadgeMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/files/SFile.h"
#include "foundation/graphics/PNGBadge.h"
#include "foundation/menus/SMenu.h"
#include "views/controls/FolderNames.h"

namespace weft {

namespace {

// Adds the badge's item with its thumbnail, when its image exists.
void AddBadge(SMenu& menu, std::string const& name) {
    menu.Add(name);
    PNGBadge* badge = PNGBadge::Get(name);
    if (badge == nullptr || !badge->IsValid()) return;
    CairoSurfaceOwner thumbnail = badge->CreateThumbnail();
    if (thumbnail) menu.SetIcon(menu.IndexOf(name), thumbnail.get());
}

}  // namespace

void BadgeMenu::Build() {
    if (menu_ == nullptr || built_) return;
    built_ = true;
    BeginPictureMenu(*menu_);
    std::vector<std::string> const mine = FolderFileNames(SFile::UserBadgeFolder());
    for (std::string const& name : mine) {
        std::string::size_type const dot = name.find('.');
        // All that follows the first dot counts: "star.png" gives "png", while "a.b.png" gives
        // "b.png" and is skipped.
        std::string const extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
        if (extension == "PNG" || extension == "png") AddBadge(*menu_, name.substr(0, dot));
    }
    if (!mine.empty()) menu_->AddSeparator();
    // Whole file names are compared, extension included, and the binary search relies on
    // FolderFileNames sorting them.
    for (std::string const& name : FolderFileNames(SFile::BadgeFolder()))
        if (!std::binary_search(mine.begin(), mine.end(), name)) AddBadge(*menu_, NameBeforeFirstDot(name));
}

}  // namespace weft
