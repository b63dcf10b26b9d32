#pragma once

#include <string>
#include <vector>

namespace weft {

class SFile;
class SMenu;

// The names of the files in the folder, sorted, without hidden ones; none for a missing folder.
std::vector<std::string> FolderFileNames(SFile const& folder);
// The name up to its first ".".
std::string NameBeforeFirstDot(std::string const& name);
// Empties a picture menu and starts it with "none", "normal" and a separator.
void BeginPictureMenu(SMenu& menu);

}  // namespace weft
