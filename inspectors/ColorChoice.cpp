/*
 * Makes a pane's ColorMenus on demand and reads the chosen colour.
 */
#include "inspectors/ColorChoice.h"

namespace weft {

ColorMenus& ColorChoice::Menus(Hypertext* hypertext) {
    if (!menus) menus.emplace(hypertext, button, modButton, &well);
    return *menus;
}

std::string ColorChoice::Chosen(bool fromWell) {
    // Until Menus has been called, the pop-ups' choice is the empty string.
    if (!fromWell) return menus ? menus->Get() : std::string();
    button->SelectItem("custom");
    modButton->SelectItem("");
    return well.colour.AsString();
}

}  // namespace weft
