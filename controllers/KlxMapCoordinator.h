#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/AttributeBrowserView.h"
#include "controllers/MapCoordinator.h"
#include "controllers/WindowParts.h"
#include "controllers/linking/RubberBandLine.h"
#include "formats/document/VeskaRequests.h"
#include "model/links/LinkAnchor.h"
#include "views/map/MapParts.h"
#include "views/map/drawing/HoverController.h"

namespace weft {

class BreadcrumbHost;
class KlxMapViewController;
struct MenuItem;
class TabStripHost;

// Ties the parts of one document window together: the view and its controller, the tab strip,
// the split between view and text pane, the breadcrumb bar, the find bar, the backdrop, the
// column header, the hints, the overlay, the parking spaces and the progress bar. It keeps
// almost no state: its worth is the order in which it tells the parts. Every part is held
// weakly (the window owns them); only the hover pop-up's controller and the rubber band are
// its own. Main thread only.
class KlxMapCoordinator : public MapCoordinator {
public:
    static constexpr double kMinimumWidth = 600;
    static constexpr double kMinimumHeight = 400;
    // Where a window the document never recorded opens.
    static SRect DefaultFrame() { return SRect(50, 50, 950, 850); }

    KlxMapCoordinator(WindowParts parts, MapServices services);
    ~KlxMapCoordinator() override;
    KlxMapCoordinator(KlxMapCoordinator const&) = delete;
    KlxMapCoordinator& operator=(KlxMapCoordinator const&) = delete;

    // What the tab strip and the breadcrumb bar are made with; they hold it weakly and it
    // answers nothing once the coordinator has gone.
    std::shared_ptr<TabStripHost> tabStripHost() const;
    std::shared_ptr<BreadcrumbHost> breadcrumbHost() const;
    // The strip and the bar are made with the hosts above, after the coordinator.
    void setTabView(std::weak_ptr<CorvelView> strip) { parts_.tabView = std::move(strip); }
    void setBreadcrumbView(std::weak_ptr<BreadcrumbView> bar) { parts_.breadcrumbView = std::move(bar); }
    // A window's own find bar, made once its view is, replaces the one it was assembled with.
    void setFindBar(std::weak_ptr<WindowFindBar> bar) { parts_.findBar = std::move(bar); }

    // Binding.
    void forMapController(KlxMapViewController* controller);
    KlxMap* mapView() const { return mapView_.lock().get(); }
    // Gives the view the document, unless it already shows it. The window's recorded frame and
    // tabs are restored as the window shows its container (restoreTabsForNode).
    void setDocument(KlxDocumentInterface* document);
    bool restoreTabsForNode(Node* note, int windowID);
    // Applies the recorded frame; answers whether recorded tabs were restored.
    bool restoreTabsFor(KlxDocumentInterface* document, int windowID);
    void restoreTabs(std::vector<TabRequest> const& tabs);
    std::vector<TabRequest> exportTabs() const;

    // The window's attribute browser, made at its first use by the installed maker; none
    // without one.
    static void InstallAttributeBrowserMaker(AttributeBrowserView::Maker maker);
    AttributeBrowserView* attributeBrowser();

    // Closing.
    void willClose();
    void closing();

    // The shown container.
    Node* parent() const;
    void doSetParent(Node* note);
    void willSetParent(Node* note);

    // Tabs.
    void useViewState(ViewState& state);
    SPoint currentScrollPosition() const;
    void adjustTabBarMenuItem(MenuItem& item) const;
    void willDelete(Node const* note) override;

    // Backdrop, messages, hints.
    void updateBackdrop(Node* note) override;
    void tell(std::string const& message) override;
    bool isTesting() const;

    // MapCoordinator.
    void setMapView(std::shared_ptr<KlxMap> const& map) override;
    void willChangeSelection() override {}
    void didChangeSelection() override;
    void removeHoverView() override;
    void hideHoverExpression() override;
    void didSetParent(Node* parent) override;
    void didSelectTextTabAtIndex(std::int64_t index) override { textTab_ = index; }
    void needsBackdrop(bool flag) override;
    void updateBackdrop(Node* parent, bool active) override;
    void updateTabs() override;
    void splitViewDidResize() override;
    double splitViewRatio() const override;
    void showHints(bool flag) override;
    void updateViewState(ViewState* state) override;
    void viewStateHasChanged(ViewState* state) override;
    void willRestoreViewState(ViewState& state) override;
    void useAttributeBrowser(bool flag) override;
    void updateAttributeBrowser() override;
    Node* attributeBrowserNodeAt(SPoint const& point) const override;
    void updateCurrentThumbnail() override;
    void showErrors() override;
    void dontTrackLink() override;
    void addParkingSpace(KlxParkingSpaceView* space) override;
    void cancelOperation() override;
    void becomeMap() override;
    void becomeOutline() override;
    void becomeChart() override;
    void becomeAttributeBrowser() override;
    void becomeTimeline() override;
    void becomeTreemap() override;
    void setParent(Node* note) override;
    void scrollTo(Node* note) override;
    void newTab() override;
    void nextTab() override;
    void previousTab() override;
    void toggleCorvelBar() override;
    bool openTab(std::string const& viewName, Node* note) override;
    void setSplitViewToDesiredSize(double ratio) override;
    void setSplitViewRatio(double ratio) override;
    void performFindPanelAction() override;
    void updateRecentSearches() override;
    void willExport() override;
    StampProgress* progressBarView() override;
    KlxProgressBarView* progressBar() const;
    CorvelView* tabView() const override;
    void trackLink(SLine const& line, LinkAnchor const& anchor) override;
    void park(LinkRecord const* record) override;
    void textTabs() override;
    void displayHoverExpressionFor(LayoutInfo* record) override;
    void hideHoverExpressionFor(LayoutInfo* record) override;
    HoverController const& hoverController() const { return *hover_; }

    RubberBandLine const* rubberBand() const { return rubberBand_.get(); }

private:
    class Hosts;
    class HoverRelay;

    double splitWidth() const;
    // The view's own state, given the browser's copy, with the browser's settings taken in;
    // any other state as it is.
    ViewState* recordedState(ViewState* state);
    void becomeScrolledToOrigin(void (KlxMap::*become)());

    WindowParts parts_;
    KlxMapViewController* controller_ = nullptr;
    std::weak_ptr<KlxMap> mapView_;
    KlxDocumentInterface* document_ = nullptr;
    std::weak_ptr<KlxParkingSpaceView> parkingSpace2_;
    std::unique_ptr<HoverRelay> hoverRelay_;
    std::unique_ptr<HoverController> hover_;
    std::unique_ptr<RubberBandLine> rubberBand_;
    std::optional<LinkAnchor> anchor_;
    std::int64_t textTab_ = 0;
    std::shared_ptr<Hosts> hosts_;
    std::unique_ptr<AttributeBrowserView> attributeBrowser_;
};

}  // namespace weft
