/*
 * Lists the user's fill folder and then the built-in one, once, by name alone and without icons.
 */
#include "views/controls/FillMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/files/SFile.h"
#include "foundation/menus/SMenu.h"
#include "views/controls/FolderNames.h"

namespace weft {

void FillMenu::Build() {
    if (menu_ == nullptr || built_) return;
    built_ = true;
    BeginPictureMenu(*menu_);
    std::vector<std::string> const mine = FolderFileNames(SFile::UserFillFolder());
    for (std::string const& name : mine) menu_->Add(NameBeforeFirstDot(name));
    if (!mine.empty()) menu_->AddSeparator();
    // Names are compared with their extensions, so a user's "sand.png" hides the built-in
    // "sand.png" but not "sand.jpg".
    for (std::string const& name : FolderFileNames(SFile::FillFolder()))
        if (!std::binary_search(mine.begin(), mine.end(), name)) menu_->Add(NameBeforeFirstDot(name));
}

}  // namespace weft
