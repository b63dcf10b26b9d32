#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace weft {

// One item of the menu bar: the command it sends and the action it is known by.
struct MenuEntry {
    enum class Kind {
        kCommand,
        // Shows a check mark that follows the command's validation.
        kToggle,
        // The submenu of templates a new document can start from.
        kTemplates,
    };
    enum class Scope { kWindow, kApplication };

    std::string_view title;
    // The command as the chain of handlers knows it ("cut:").
    std::string_view selector;
    // The action's name in its group; empty for the selector without its colon.
    std::string_view name = {};
    // The keys that choose it, as GTK writes them; empty for none.
    std::string_view accelerator = {};
    Kind kind = Kind::kCommand;
    Scope scope = Scope::kWindow;
    // An action without an item of its own, reached by its keys.
    bool hidden = false;

    // The action's name in its group ("cut", "saveAs").
    std::string actionName() const;
    // With its group ("win.cut", "app.open").
    std::string detailedAction() const;
};

// Items separated by lines from the neighbouring sections.
using MenuSection = std::vector<MenuEntry>;

struct MenuDefinition {
    std::string_view title;
    std::vector<MenuSection> sections;
};

// The menu bar's menus, in order.
std::vector<MenuDefinition> const& MenuBarMenus();

}  // namespace weft
