#pragma once

namespace weft {

// The pop-over an editor shows its controls in. The editor keeps the controls' state; the
// window layer shows it and sends the controls' actions back.
class EditorPopover {
public:
    virtual ~EditorPopover() = default;
    virtual bool isShown() const = 0;
    // Shows the pop-over beside the view it was opened from.
    virtual void show() = 0;
    // The controls' state changed: shows it again.
    virtual void refresh() = 0;
};

}  // namespace weft
