#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"

namespace weft {

class Hypertext;
class PopupButton;

// The colour a colour well shows.
struct ColorWell {
    PColor colour = PColor::White();
};

// Drives a colour pop-up, a modifier pop-up and a colour well together for a document's named
// colours: the colour pop-up holds "normal", "custom" and the named colours, the modifier
// pop-up an empty item and the modifier words. A colour that is no named one shows as "custom"
// with its colour in the well. Panes, editors and inspectors share it.
class ColorMenus {
public:
    ColorMenus(Hypertext* hypertext, std::shared_ptr<PopupButton> colours,
               std::shared_ptr<PopupButton> modifiers, ColorWell* well);

    // Fills the pop-ups again for the document.
    void ReInitialize(Hypertext* hypertext);
    // Shows the colour text in the controls.
    void Set(std::string const& text);
    // The colour text the controls now choose.
    std::string Get() const;
    // Drops the colour pop-up's leading "normal", for settings that need a real colour.
    void CannotBeNormal();
    // Drops "transparent" from the colour pop-up, for settings that must be opaque.
    void CannotBeTransparent();

private:
    Hypertext* hypertext_;
    std::shared_ptr<PopupButton> colours_;
    std::shared_ptr<PopupButton> modifiers_;
    ColorWell* well_;
};

}  // namespace weft
