#pragma once

#include <gtkmm/box.h>
#include <gtkmm/overlay.h>
#include <gtkmm/paned.h>
#include <gtkmm/printoperation.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>

#include "controllers/MapAssembly.h"
#include "controllers/WindowParts.h"
#include "controllers/gtk/GtkProgressBar.h"
#include "controllers/linking/KlxParkingSpaceView.h"
#include "controllers/linking/gtk/GtkParkingSpace.h"
#include "controllers/linking/gtk/GtkParkingSpaceHelp.h"
#include "controllers/linking/gtk/GtkWebLinkPopover.h"
#include "views/breadcrumb/gtk/GtkBreadcrumbBar.h"
#include "views/hints/gtk/GtkHintOverlay.h"
#include "views/map/gtk/GtkBackdropView.h"
#include "views/map/gtk/GtkHoverBox.h"
#include "views/map/gtk/GtkMapShell.h"
#include "views/map/gtk/GtkOverlayView.h"
#include "views/outline/OutlineColumnable.h"
#include "views/outline/gtk/GtkColumnHeader.h"
#include "views/tabs/gtk/GtkTabStrip.h"

namespace weft {

class BreadcrumbView;
class ColumnHeaderView;
class CorvelView;
class KlxHintView;
class KlxProgressBarView;

// The content of a document window: the tab strip and the breadcrumb bar above a split whose
// first pane holds the view (its backdrop staying still beneath the scrolled map, with the
// hints, the parking space and the overlay over it) and whose second holds the text pane;
// the progress bar below. It owns the widgets and their cores; the coordinator holds them
// weakly. Main thread only.
class GtkMapWindow : public DocumentWindow,
                     public SplitView,
                     public KlxParkingSpaceView::Host,
                     public std::enable_shared_from_this<GtkMapWindow> {
public:
    static constexpr double kParkingSpaceSize = 24;

    // Makes the view's text tabs and puts their widget in the text pane's place.
    using TextPaneMaker = std::function<MadeTextTabs(std::weak_ptr<KlxMap> const& map, Gtk::Box& place)>;

    // Builds the content and the view over it; the window shows it as its child. Without a
    // text pane maker the text area stays empty.
    static std::shared_ptr<GtkMapWindow> Make(Gtk::Window& window, MapServices services,
                                              TextPaneMaker makeTextPane = {}, MapOwnerParts owner = {});
    ~GtkMapWindow() override;
    GtkMapWindow(GtkMapWindow const&) = delete;
    GtkMapWindow& operator=(GtkMapWindow const&) = delete;

    KlxMap& map() const { return *assembled_.map; }
    KlxMapViewController& controller() const { return *assembled_.controller; }
    KlxMapCoordinator& coordinator() const { return *assembled_.coordinator; }
    GtkMapShell& shell() { return shell_; }
    Gtk::Paned& paned() { return paned_; }
    KlxParkingSpaceView& parkingSpace() const { return *parkingSpace_; }
    // Where the rubber band is drawn.
    GtkOverlayView& overlay() { return overlay_; }
    // None until first opened.
    GtkParkingSpaceHelp* parkingHelp() const { return parkingHelp_.get(); }
    GtkWebLinkPopover* linkPopover() const { return linkPopover_.get(); }

    // Puts the window's own find bar at the top of the view's area, in place of the stand-in.
    void placeFindBar(std::shared_ptr<WindowFindBar> bar, Gtk::Widget& widget);

    // Through the print dialog: the text view that has the keys, else the view's whole image
    // on one page.
    void print();
    Glib::RefPtr<Gtk::PrintOperation> printOperation();
    // The window's text view that has the keys, or none.
    Gtk::TextView* viewForPrinting() const;

    // DocumentWindow. Only the frame's size applies: the window system places windows.
    void setFrame(SRect const& frame) override;
    bool isVisible() const override { return window_.get_visible(); }
    void makeFirstResponder(ItemView* view) override;
    void focusMap() override { shell_.widget().grab_focus(); }
    void redrawOverlay() override {
        overlay_.validate();
        overlay_.queue_draw();
    }

    // SplitView.
    SRect bounds() const override;
    double firstPaneWidth() const override { return paned_.get_position(); }
    void setDividerPosition(double position) override;

    // KlxParkingSpaceView::Host.
    Hypertext* hypertext() const override;
    std::shared_ptr<platform::UndoManager> undoManager() const override;
    std::shared_ptr<LinkTrackerHost> trackerHost() const override;
    void showHelp(KlxParkingSpaceView& space) override;
    void setNeedsDisplay() override { parkingWidget_.queue_draw(); }

private:
    explicit GtkMapWindow(Gtk::Window& window);
    void build(MapServices services, TextPaneMaker makeTextPane, MapOwnerParts owner);
    // A link dragged from the parking space runs, as one from a note, in the view's coordinates.
    SPoint viewPointFor(Gtk::Widget& widget, SPoint const& point);
    // The link pop-over over the view, made at its first use and kept.
    void openLinkPopover(LinkRecord const& record, std::shared_ptr<LinkRequester> requester,
                         std::weak_ptr<platform::UndoManager> undo);

    Gtk::Window& window_;
    Gtk::Box root_;
    GtkTabStrip tabStrip_;
    GtkBreadcrumbBar crumbs_;
    Gtk::Paned paned_;
    // The outline the column header works on, which outlives the header's widget.
    std::unique_ptr<OutlineColumnable> columnable_;
    // The column header above the view's area.
    Gtk::Box mapColumn_;
    GtkColumnHeader columnHeaderWidget_;
    Gtk::Overlay mapArea_;
    GtkBackdropView backdrop_;
    GtkMapShell shell_;
    GtkOverlayView overlay_;
    GtkHintOverlay hintWidget_;
    GtkParkingSpace parkingWidget_;
    // The text pane's place.
    Gtk::Box textPane_;
    GtkProgressBar progressWidget_;

    std::shared_ptr<CorvelView> strip_;
    std::shared_ptr<BreadcrumbView> crumbBar_;
    std::shared_ptr<KlxHintView> hints_;
    std::shared_ptr<KlxParkingSpaceView> parkingSpace_;
    std::shared_ptr<KlxProgressBarView> progress_;
    std::shared_ptr<WindowFindBar> findBar_;
    std::shared_ptr<ColumnHeaderView> columnHeader_;
    std::shared_ptr<GtkHoverBox> hoverBox_;
    // Made at their first use; they go before the widgets they hang on.
    std::unique_ptr<GtkWebLinkPopover> linkPopover_;
    std::unique_ptr<GtkParkingSpaceHelp> parkingHelp_;
    // Where the pointer last moved over the view, in the view's coordinates, and whether the
    // first button was down.
    SPoint pointer_;
    bool buttonDown_ = false;
    // Last, so that the view and its controller go before the widgets they use.
    AssembledMap assembled_;
};

}  // namespace weft
