/*
 * Holds two fixed menu tables, each built on its first call and handed out by reference from then
 * on.
 */
#include "views/map/ContextMenus.h"

namespace weft {

std::vector<ContextMenuSection> const& ViewContextMenu() {
    // The items are string views into literals, which last as long as the program; text built at
    // run time would have to be kept alive elsewhere.
    static std::vector<ContextMenuSection> const menu = {
        {{"Create Note", "createNote:"}, {"Create Agent", "createAgent:"}, {"Create Adornment", "createAdornment:"}},
        {{"Paste", "paste:"}, {"Select All", "selectAll:"}},
    };
    return menu;
}

std::vector<ContextMenuSection> const& ItemContextMenu() {
    static std::vector<ContextMenuSection> const menu = {
        {{"Rename", "editName:"}, {"Open Text Window", "textWindow:"}, {"Browse Links", "browseLinks:"}},
        {{"Create Child Note", "createChildNote:"}, {"Create Alias", "createAlias:"}, {"Duplicate", "duplicate:"}},
        {{"Cut", "cut:"}, {"Copy", "copy:"}, {"Delete", "delete:"}},
    };
    return menu;
}

}  // namespace weft
