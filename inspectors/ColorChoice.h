#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/menus/PopupButton.h"
#include "views/controls/ColorMenus.h"

namespace weft {

class Hypertext;

// One colour choice of a pane: its colour pop-up, modifier pop-up and well, and the ColorMenus
// that drives them, made the first time the pane needs it.
struct ColorChoice {
    std::shared_ptr<PopupButton> button = std::make_shared<PopupButton>();
    std::shared_ptr<PopupButton> modButton = std::make_shared<PopupButton>();
    ColorWell well;
    std::optional<ColorMenus> menus;

    ColorMenus& Menus(Hypertext* hypertext);
    // The colour text chosen: from the pop-ups, or from the well as a custom colour, which the
    // pop-ups then show.
    std::string Chosen(bool fromWell);
};

}  // namespace weft
