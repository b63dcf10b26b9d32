#pragma once

#include <functional>
#include <memory>

#include "foundation/graphics/SPoint.h"

namespace weft {

class KlxMapCoordinator;
class Node;
class ViewState;

// A window's attribute browser as its coordinator sees it. The browser lies above this layer,
// so the program installs the maker (KlxMapCoordinator::InstallAttributeBrowserMaker).
class AttributeBrowserView {
public:
    using Maker = std::function<std::unique_ptr<AttributeBrowserView>(KlxMapCoordinator&)>;

    virtual ~AttributeBrowserView() = default;
    // Shows the tab's settings; the browser keeps its own copy of the state.
    virtual void forViewState(ViewState& state) = 0;
    // The browser's copy, which it hands back when its settings change.
    virtual ViewState const* viewState() const = 0;
    // Regroups after the document's queued work, then reloads.
    virtual void doChanges() = 0;
    // The note of the row under a point given in the map view's coordinates, or none.
    virtual Node* nodeAt(SPoint const& viewPoint) const = 0;
    // Shows the browser in the view's place and gives it the keys, or shows the view again.
    virtual void setShown(bool shown) = 0;
    virtual void willClose() = 0;
};

}  // namespace weft
