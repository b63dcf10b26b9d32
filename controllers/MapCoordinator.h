#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/graphics/SLine.h"
#include "foundation/graphics/SPoint.h"

namespace weft {

class CorvelView;
class KlxMap;
class KlxParkingSpaceView;
class KlxProgressBarView;
class LayoutInfo;
class LinkAnchor;
class LinkRecord;
class Node;
class Responder;
class StampProgress;
class ViewState;
struct CommandSender;

// What a view's controller asks of the window's coordinator, which ties the window's parts
// (text pane, backdrop, hover boxes, hints, tabs, attribute browser) together. The window's
// coordinator answers it; tests give a recording one.
class MapCoordinator {
public:
    virtual ~MapCoordinator() = default;

    virtual void setMapView(std::shared_ptr<KlxMap> const& map) = 0;
    virtual void willChangeSelection() = 0;
    virtual void didChangeSelection() = 0;
    virtual void removeHoverView() = 0;
    virtual void hideHoverExpression() = 0;
    virtual void didSetParent(Node* parent) = 0;
    virtual void didSelectTextTabAtIndex(std::int64_t index) = 0;
    virtual void needsBackdrop(bool flag) = 0;
    // Reloads the backdrop from the container, keeping its focus.
    virtual void updateBackdrop(Node* parent) = 0;
    virtual void updateBackdrop(Node* parent, bool active) = 0;
    // Shows the text as the backdrop's message; empty text clears it.
    virtual void tell(std::string const& text) = 0;
    // The note is about to be deleted: the tabs showing it or a container inside it move off.
    virtual void willDelete(Node const* note) = 0;
    virtual void updateTabs() = 0;
    virtual void splitViewDidResize() = 0;
    virtual double splitViewRatio() const = 0;
    virtual void showHints(bool flag) = 0;
    virtual void updateViewState(ViewState* state) = 0;
    virtual void viewStateHasChanged(ViewState* state) = 0;
    virtual void willRestoreViewState(ViewState& state) = 0;
    virtual void useAttributeBrowser(bool flag) = 0;
    virtual void updateAttributeBrowser() = 0;
    virtual Node* attributeBrowserNodeAt(SPoint const& point) const = 0;
    virtual void updateCurrentThumbnail() = 0;
    virtual void showErrors() = 0;
    virtual void dontTrackLink() = 0;
    virtual void addParkingSpace(KlxParkingSpaceView* space) = 0;
    virtual void cancelOperation() = 0;
    // The window's tab strip.
    virtual CorvelView* tabView() const = 0;
    // Hands the window's progress bar to the document for the export about to start.
    virtual void willExport() = 0;
    // The view-type switches.
    virtual void becomeMap() = 0;
    virtual void becomeOutline() = 0;
    virtual void becomeChart() = 0;
    virtual void becomeAttributeBrowser() = 0;
    virtual void becomeTimeline() = 0;
    virtual void becomeTreemap() = 0;
    // The tab strip's.
    virtual void newTab() = 0;
    virtual void nextTab() = 0;
    virtual void previousTab() = 0;
    // The view's share of the width beside the text pane, 0 to 1.
    virtual void setSplitViewRatio(double ratio) = 0;
    // Shows or hides the find bar; once hidden, the keys go to the selected note's item or
    // else to the window.
    virtual void performFindPanelAction() = 0;
    // The window's progress bar, which stamping reports to.
    virtual StampProgress* progressBarView() = 0;

    // What the window's commands ask of it; a coordinator without the part does nothing.
    // Shows the note in the view, with the agents held meanwhile.
    virtual void setParent(Node*) {}
    virtual void scrollTo(Node*) {}
    virtual void toggleCorvelBar() {}
    // Selects the tab showing the note in the named view type, else adds one; answers
    // whether a tab already showed it.
    virtual bool openTab(std::string const&, Node*) { return false; }
    // The text pane's share of the width.
    virtual void setSplitViewToDesiredSize(double) {}
    virtual void updateRecentSearches() {}
    // The text pane shows the tab its picker selects.
    virtual void textTabs() {}
    // A link dragged out of text: the rubber band follows the line; parks on release.
    virtual void trackLink(SLine const&, LinkAnchor const&) {}
    virtual void park(LinkRecord const*) {}
    // The hover pop-up of the record's note; hiding for a record hides only that note's.
    virtual void displayHoverExpressionFor(LayoutInfo*) {}
    virtual void hideHoverExpressionFor(LayoutInfo*) {}
};

}  // namespace weft
