#pragma once

#include <functional>
#include <string>

#include "foundation/graphics/SRect.h"
#include "views/map/drawing/MapItemShadow.h"

namespace weft {

class Menu;

// The widget behind an item view: it shows what the view decides. Headless, an item view
// has none.
class ItemSurface {
public:
    virtual ~ItemSurface() = default;
    virtual void FrameChanged(SRect const& frame) = 0;
    virtual void AlphaChanged(double alpha) = 0;
    virtual void Removed() = 0;
    virtual void SetNeedsDisplay() = 0;
    // The item view takes the keys, ending any field's editing.
    virtual void MakeFirstResponder() = 0;
    virtual bool IsKeyWindow() const = 0;
    // The drop shadow cast under the item's drawing; opacity 0 casts none.
    virtual void SetShadow(ItemShadow shadow) = 0;
    // Blurs what lies behind the title field by the radius; 0 takes the blur away.
    virtual void SetTitleBlur(double radius) = 0;
    // Pops the menu up over the item, its disabled items shown but not choosable and its
    // checked ones marked; the chosen title goes to the block.
    virtual void PopUpMenu(Menu const& menu, std::function<void(std::string const&)> chosen) = 0;
};

}  // namespace weft
