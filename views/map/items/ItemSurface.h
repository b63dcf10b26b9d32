#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/graphics/SRect.h"
#include "views/map/drawing/MapItemShadow.h"

namespace weft {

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
    // Pops the menu up over the item; the chosen title goes to the block.
    virtual void PopUpMenu(std::vector<std::string> const& titles,
                           std::function<void(std::string const&)> chosen) = 0;
};

}  // namespace weft
