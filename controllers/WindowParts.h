#pragma once

#include <memory>

#include "formats/document/VeskaRequests.h"
#include "foundation/graphics/SRect.h"
#include "views/map/drawing/HoverController.h"
#include "views/outline/ColumnHeaderView.h"

namespace weft {

class BackdropView;
class BreadcrumbView;
class CorvelView;
class Hypertext;
class ItemView;
class KlxErrorViewController;
class KlxHintView;
class KlxOverlayView;
class KlxParkingSpaceView;
class KlxProgressBarView;
class ViewState;

// The window the coordinator's parts live in.
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;
    virtual void setFrame(SRect const& frame) = 0;
    virtual bool isVisible() const = 0;
    // The item view takes the keys; none gives them to the window itself.
    virtual void makeFirstResponder(ItemView* view) = 0;
    // The map view takes the keys.
    virtual void focusMap() = 0;
    // The overlay above the view, where the rubber band is drawn, draws again.
    virtual void redrawOverlay() = 0;
};

// The split between the view (first pane) and the text pane (second); one divider.
class SplitView {
public:
    virtual ~SplitView() = default;
    virtual SRect bounds() const = 0;
    // The width of the first pane, the view's scrolled window.
    virtual double firstPaneWidth() const = 0;
    virtual void setDividerPosition(double position) = 0;
};

// The find bar above the view, as the window's coordinator drives it.
class WindowFindBar {
public:
    virtual ~WindowFindBar() = default;
    virtual void closing() = 0;
    // Answers whether the bar is now shown.
    virtual bool toggleVisibility() = 0;
    virtual void updateRecentSearches() = 0;
};

// The document a window shows, as its coordinator needs it; the document object implements it.
class KlxDocumentInterface {
public:
    virtual ~KlxDocumentInterface() = default;
    virtual Hypertext* hypertext() const = 0;
    // The windows the file recorded, in stored order.
    virtual WindowsRequest const& recordedWindows() const = 0;
    virtual bool requestedRuler() const = 0;
    // Stops an export in progress.
    virtual void cancelOperation() = 0;
    // The export about to start shows its progress in the view.
    virtual void willExport(KlxProgressBarView* progress) = 0;
    virtual KlxErrorViewController* errors() const = 0;
};

// The parts of one document window, each held weakly: the window owns them.
struct WindowParts {
    std::weak_ptr<DocumentWindow> window;
    std::weak_ptr<SplitView> splitView;
    std::weak_ptr<CorvelView> tabView;
    std::weak_ptr<BreadcrumbView> breadcrumbView;
    std::weak_ptr<WindowFindBar> findBar;
    std::weak_ptr<BackdropView> backdrop;
    std::weak_ptr<ColumnHeaderView> columnView;
    std::weak_ptr<KlxHintView> hintView;
    std::weak_ptr<KlxOverlayView> overlay;
    std::weak_ptr<KlxParkingSpaceView> parkingSpace;
    std::weak_ptr<KlxProgressBarView> progressBarView;
    // The box the hover pop-up shows notes' hover text in, over the view.
    std::weak_ptr<HoverController::Box> hoverBox;
};

}  // namespace weft
