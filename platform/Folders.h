#pragma once

#include <filesystem>

namespace weft::platform {

// Where the program keeps the user's files (backups, badges, templates, config ...).
// $WEFTWANDER_SUPPORT_FOLDER, else $XDG_DATA_HOME/Weftwander, else ~/.local/share/Weftwander.
std::filesystem::path SupportFolder();

// Where the global preferences file lives.
// $WEFTWANDER_PREFERENCES_FOLDER, else $XDG_CONFIG_HOME/Weftwander, else ~/.config/Weftwander.
std::filesystem::path PreferencesFolder();

// The program's read-only resources: $WEFTWANDER_BUNDLE_FOLDER, else share/weftwander beside
// the installed program's bin/, else the source tree's resources/ when run from the build tree.
std::filesystem::path BundleFolder();

// The program's own modules, opened when first needed: lib/weftwander beside the installed
// program's bin/, else the build tree's modules/.
std::filesystem::path ModulesFolder();

}  // namespace weft::platform
