#pragma once

#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

// The widgets of a text pane other than the text view and the veil, as the pane's shell
// supplies them: the title field, the text's scroll view with its rulers, and the pane's
// buttons. Tests give a recording one. Main thread only.
class TextPaneWidgets {
public:
    virtual ~TextPaneWidgets() = default;

    // The text view.
    virtual void focusText() = 0;
    virtual bool textIsFirstResponder() const = 0;
    virtual void scrollSelectionIntoView() = 0;
    // The text view is hidden, or lies in a hidden view.
    virtual bool textIsHidden() const = 0;
    virtual double textWidth() const = 0;
    // The text's scroll view.
    virtual bool rulersVisible() const = 0;
    virtual void setRulersVisible(bool visible) = 0;
    virtual void setTextAlpha(double alpha) = 0;
    virtual void setTextHidden(bool hidden) = 0;
    // The key-attributes button and the hide-key-attributes button fade out.
    virtual void fadeKeyAttributeButtons() = 0;

    // The title field.
    virtual void setTitleHidden(bool hidden) = 0;
    virtual void setTitle(std::string const& text) = 0;
    virtual std::string title() const = 0;
    virtual void setTitleColor(PColor const& colour) = 0;
    virtual void setTitleToolTip(std::string const& text) = 0;
    virtual void setTitleFont(std::string const& family, double size, bool bold, bool italic) = 0;
    virtual SRect titleBounds() const = 0;
};

}  // namespace weft
