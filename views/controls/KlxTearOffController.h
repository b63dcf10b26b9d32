#pragma once

#include "foundation/graphics/SRect.h"

namespace weft {

class ChangeableWindow;
class Tearable;

// Turns a tearable controller's pop-over into a window: lets the controller set the window
// up, places it, registers it with the document as a utility window of the controller's note
// and as a listener of model changes, and unregisters it when it closes. The controller owns
// this object, so the plain pointer lives as long as it is used. Main thread only.
class KlxTearOffController {
public:
    explicit KlxTearOffController(Tearable* controller) : controller_(controller) {}

    bool popoverShouldDetach() const { return true; }
    // The whole sequence; answers the window that takes the pop-over's place.
    ChangeableWindow* detachableWindowForPopover();
    SRect tearOffContentRect() const;
    void popoverDidClose();
    // Tells the controller, then stops the window's registration and listener.
    void windowWillClose(ChangeableWindow* window);

private:
    void prepareWindow();
    void addWindowToDocument();
    void removeWindowFromDocument(ChangeableWindow* window);

    Tearable* controller_;
};

}  // namespace weft
