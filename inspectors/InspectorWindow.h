#pragma once

namespace weft {

// What the inspector asks of its window. Main thread only.
class InspectorWindow {
public:
    virtual ~InspectorWindow() = default;

    virtual bool isOnScreen() const = 0;
    // Whether it is the window that has the keys.
    virtual bool isKey() const { return false; }
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    // Ends the edit under way in a pane's field, which commits it.
    virtual void endEditing() = 0;
    // Shows the inspector's present state: title, name label, pane and tab, the pane's controls.
    virtual void refresh() = 0;
};

}  // namespace weft
