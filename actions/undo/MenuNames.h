#pragma once

#include <string>

namespace weft::menu {

// The names the undo and redo menu items show for the edits, in the user's language.
std::string CreateNote();
std::string Cleanup();
std::string CreateLink();
std::string DeleteLink();
std::string Footnote();
std::string Delete();
std::string Cut();
std::string Paste();
std::string Rename();
std::string Move();
std::string Resize();
std::string ChangeFont();
std::string Reshape();
std::string SetShape();
std::string ChangeBadge();
std::string EditTable();
std::string TimelineChange();
std::string AdjustTimeline();

}  // namespace weft::menu
