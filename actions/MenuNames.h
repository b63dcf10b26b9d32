#pragma once

#include <string>

namespace weft::menu {

// The names the undo and redo menu items show for the edits, in the user's language.
std::string CreateNote();
std::string Rename();
std::string Move();
std::string Footnote();
std::string CreateLink();
std::string DeleteLink();
std::string Cleanup();
std::string ChangeFont();
std::string Reshape();
std::string EditTable();
std::string TimelineChange();

}  // namespace weft::menu
