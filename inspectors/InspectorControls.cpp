/*
 * Builds a pop-up by adding titles in the order given; an empty list gives an empty pop-up.
 */
#include "inspectors/InspectorControls.h"

#include "foundation/menus/PopupButton.h"

namespace weft {

std::shared_ptr<PopupButton> PopupWithTitles(std::initializer_list<char const*> titles) {
    auto popup = std::make_shared<PopupButton>();
    for (char const* title : titles) popup->AddItem(title);
    return popup;
}

}  // namespace weft
