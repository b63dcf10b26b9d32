#pragma once

#include <optional>

#include "foundation/graphics/SRect.h"

namespace weft {

class ChangeableWindow;
class Hypertext;
class Node;

// A pop-over's controller whose pop-over can become a window of its own. The tear-off
// controller asks it for the window and tells it each step.
class Tearable {
public:
    virtual ~Tearable() = default;

    virtual ChangeableWindow* detachedWindow() = 0;
    // The note the pop-over is about, and its document.
    virtual Node* node() const = 0;
    virtual Hypertext* hypertext() const = 0;

    // Sets up the detached window and its listener before it is shown.
    virtual void willTearOff() {}
    virtual void didTearOff() {}
    virtual void popoverDidClose() {}
    virtual void windowWillClose(ChangeableWindow* window) {}
    // The detached window's frame; none for the default.
    virtual std::optional<SRect> tearOffContentRect() const { return std::nullopt; }
};

}  // namespace weft
