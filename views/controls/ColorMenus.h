#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"

namespace weft {

class Hypertext;
class PopupButton;

// The colour a colour well shows, whether it can be used and the text its tooltip gives.
struct ColorWell {
    PColor colour = PColor::White();
    bool enabled = true;
    std::string tooltip;
};

// Drives a colour pop-up, a modifier pop-up and a colour well together for a document's named
// colours: the colour pop-up holds "normal", "custom" and the named colours, the modifier
// pop-up an empty item and the modifier words. A colour that is no named one shows as "custom"
// with its colour in the well. Panes, editors and inspectors share it.
class ColorMenus {
public:
    ColorMenus(Hypertext* hypertext, std::shared_ptr<PopupButton> colours,
               std::shared_ptr<PopupButton> modifiers, ColorWell* well);

    // Fills the pop-ups again for the document, so that colours added to it appear.
    void ReInitialize(Hypertext* hypertext);
    // Shows the colour text in the controls.
    void Set(std::string const& text);
    // The colour text the controls now choose; a custom choice gives the well's colour.
    std::string Get() const;
    // The modifier pop-up can be used only for a named colour that is no special entry.
    void Update();
    void Enable(bool flag);

    // Each adds or drops its entry once, however often it is asked: "transparent" first after
    // the separator, "automatic" just before it.
    void CanBeTransparent();
    void CannotBeTransparent();
    void CanBeAutomatic();
    void CannotBeAutomatic();
    // Drops the colour pop-up's leading "normal", for settings that need a real colour.
    void CannotBeNormal();

    // "custom" anywhere in the text, or a text starting with "#".
    static bool IsCustomColor(std::string const& text);

private:
    Hypertext* hypertext_;
    std::shared_ptr<PopupButton> colours_;
    std::shared_ptr<PopupButton> modifiers_;
    ColorWell* well_;
};

}  // namespace weft
