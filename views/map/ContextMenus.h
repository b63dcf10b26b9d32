#pragma once

#include <string_view>
#include <vector>

namespace weft {

// One item of a contextual menu: its title, as the menu bar shows the same command, and the
// command it sends along the view's chain of handlers.
struct ContextMenuItem {
    std::string_view title;
    std::string_view selector;
};

// Items separated by lines from the neighbouring sections.
using ContextMenuSection = std::vector<ContextMenuItem>;

// The view's contextual menu, below its first item (the clicked point in a map): making notes
// at the point and taking the clipboard's there.
std::vector<ContextMenuSection> const& ViewContextMenu();
// A note's contextual menu: what acts on the note it was opened on, which is then selected.
std::vector<ContextMenuSection> const& ItemContextMenu();

}  // namespace weft
