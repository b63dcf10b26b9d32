#pragma once

namespace weft {

class Link;

// The drawing record of one link shown on a map, as far as the view passes it between the
// pointer and the link animator: the link, and which of its two widgets (delete and info) the
// pointer is over or pressing.
struct LinkInfo {
    enum Widget : unsigned { kNoWidget = 0, kDeleteWidget = 1, kInfoWidget = 2 };

    Link* link = nullptr;
    unsigned hoverWidget = kNoWidget;
    bool deletePressed = false;
    bool deleteHighlighted = false;
    bool infoPressed = false;
    bool infoHighlighted = false;
};

}  // namespace weft
