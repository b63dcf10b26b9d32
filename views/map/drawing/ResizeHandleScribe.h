#pragma once

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutInfo;

// Draws one resize handle of a selected note: a small box inside the handle's rectangle,
// plain while the window is not key, shaded and framed (in the tracking colour while it is
// dragged) while it is.
class ResizeHandleScribe {
public:
    // The flag is kept by the timeline's handles; the map's draw without it.
    ResizeHandleScribe(DC* dc, LayoutInfo const* record, bool) : dc_(dc), record_(record) {}
    virtual ~ResizeHandleScribe() = default;

    virtual void DrawResizeHandle(int handle, SRect const& rect, bool active);

private:
    DC* dc_;
    LayoutInfo const* record_;
};

}  // namespace weft
