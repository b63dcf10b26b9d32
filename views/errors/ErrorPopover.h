#pragma once

namespace weft {

// A window's error button: it shows its image and takes clicks only while there are errors.
class ErrorButton {
public:
    virtual ~ErrorButton() = default;
    virtual void ShowImage(bool shown) = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// The window side of the popover that lists the errors, one row each.
class ErrorPopover {
public:
    virtual ~ErrorPopover() = default;
    virtual bool IsShown() const = 0;
    // Pops up beside the button, or at the window's origin without one.
    virtual void ShowBy(ErrorButton* button) = 0;
    // Asks the controller for the rows again.
    virtual void ReloadRows() = 0;
    // The selected row, -1 without one.
    virtual int SelectedRow() const = 0;
};

}  // namespace weft
