#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "views/framework/ViewState.h"

namespace weft {

class Clipboard;
class CorvelView;
class Hypertext;
class Node;

// One tab of the tab strip: the view state it stands for, its selected and pointer marks, the
// regions it is drawn and clicked in, and the press-drag-release gesture that selects, closes,
// reorders or tears it off into a new window. Pointer locations are given in the strip's
// coordinates; regions are in the tab's own, with y growing downward. Main thread only.
class CorvelTab {
public:
    // The items of the tab's menu, in order.
    enum class MenuItem {
        kNewWindow,
        kCopyURL,
        kMap,
        kOutline,
        kChart,
        kAttributeBrowser,
        kTimeline,
        kTreemap
    };
    // The menu's items in order, in the groups that separators part.
    static std::vector<std::vector<MenuItem>> const& Menu();
    static char const* MenuTitle(MenuItem item);

    CorvelTab(SRect const& frame, std::weak_ptr<CorvelView> strip);
    CorvelTab(CorvelTab const&) = delete;
    CorvelTab& operator=(CorvelTab const&) = delete;

    // None once the window has closed.
    ViewState* viewState() const { return state_.get(); }
    // Keeps a copy; the tab never shares its state.
    void setViewState(ViewState const* state);
    SRect Frame() const { return frame_; }
    // A tab that moves has the strip drawn again.
    void SetFrame(SRect const& frame);
    SRect Bounds() const { return SRect(0, 0, frame_.Width(), frame_.Height()); }

    bool selected() const { return selected_; }
    void setSelected(bool flag) { selected_ = flag; }
    bool active() const { return active_; }
    bool canBeClosed() const { return canBeClosed_; }
    bool isBeingDragged() const { return isBeingDragged_; }
    bool isMakingWindow() const { return isMakingWindow_; }
    // The strip draws its tabs, so a tab that must be drawn again has the strip drawn again.
    void redraw();

    bool isEnabled() const;
    bool stripIsHidden() const;
    int stripTabCount() const;
    Hypertext* hypertext() const;
    bool hasViewType(std::string const& name) const { return state_ != nullptr && state_->hasViewType(name); }
    std::string title() const;

    SRect tabRect() const;
    SRect imageRect() const;
    SRect titleRect() const;
    SRect closeRect() const;
    SRect settingsRect() const;
    bool hasSettingsWidget() const { return state_ != nullptr && state_->tabHasSettingsWidget(); }

    void MouseDown(SPoint const& inStrip);
    void MouseDragged(SPoint const& inStrip);
    void MouseUp(SPoint const& inStrip);
    void PointerEntered();
    void PointerLeft();
    // Whether a point of the strip falls to this tab rather than to an overlapping neighbour.
    bool HitTest(SPoint const& inStrip) const;

    bool ValidateMenuItem(MenuItem item) const;
    // Runs the item's action; "Copy URL Of This Tab" writes to the clipboard.
    void Perform(MenuItem item, Clipboard& clipboard);
    void beMap();
    void beOutline();
    void beChart();
    void beAttributeBrowser();
    void beTimeline();
    void beTreemap();
    void newWindow();
    // Replaces what the clipboard held with the link to the tab's state.
    void copyURL(Clipboard& clipboard) const;
    // Shows the state when the tab is selected.
    void updateView();
    // Shows the state, selected or not.
    void updateMap();

    // A note about to be deleted: a container at or inside it gives way to its parent.
    void willDelete(Node* note);
    void willClose() { state_.reset(); }
    // The strip the tab stands in; none once it has gone.
    std::shared_ptr<CorvelView> strip() const { return strip_.lock(); }

private:
    SPoint InTab(SPoint const& inStrip) const;
    void ChangeViewType(void (ViewState::*change)());

    SRect frame_;
    std::weak_ptr<CorvelView> strip_;
    std::unique_ptr<ViewState> state_;
    bool selected_ = false;
    bool active_ = false;
    bool canBeClosed_ = false;
    bool isBeingDragged_ = false;
    bool isMakingWindow_ = false;
    SPoint clickPos_;
    SRect oldFrame_;
};

}  // namespace weft
