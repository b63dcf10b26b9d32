/*
 * Builds a document window's content and connects it to the map's view, controller and
 * coordinator. Make() constructs the object and then build() creates the cores, gathers them in a
 * request, has AssembleMap produce the map, and only then attaches the parts that need the map or
 * its coordinator. Afterwards the class answers the window, split view and parking space
 * interfaces by passing calls to its widgets or to the assembled map. Pointer positions pass
 * through the scroll offset to reach view coordinates. On closing, the map is told first, while
 * the widgets still exist.
 */
#include "controllers/gtk/GtkMapWindow.h"

#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/printoperation.h>

#include <algorithm>

#include "controllers/KlxMapCoordinator.h"
#include "controllers/KlxMapDrag.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/KlxProgressBarView.h"
#include "controllers/MapStandIns.h"
#include "controllers/gtk/GtkTextPrinting.h"
#include "foundation/graphics/DC.h"
#include "views/breadcrumb/BreadcrumbView.h"
#include "views/hints/KlxHintView.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"
#include "views/map/items/gtk/GtkMapItem.h"
#include "views/tabs/CorvelView.h"
#include "views/tabs/gtk/GdkTextClipboard.h"

namespace weft {

std::shared_ptr<GtkMapWindow> GtkMapWindow::Make(Gtk::Window& window, MapServices services,
                                                 TextPaneMaker makeTextPane, MapOwnerParts owner) {
    std::shared_ptr<GtkMapWindow> content(new GtkMapWindow(window));
    // Building is a separate step because build() calls shared_from_this(), which works only once
    // a shared_ptr owns the object, not in the constructor.
    content->build(std::move(services), std::move(makeTextPane), std::move(owner));
    return content;
}

GtkMapWindow::GtkMapWindow(Gtk::Window& window)
    : window_(window),
      root_(Gtk::Orientation::VERTICAL),
      paned_(Gtk::Orientation::HORIZONTAL),
      mapColumn_(Gtk::Orientation::VERTICAL),
      parkingWidget_([this](Gtk::Widget& widget, SPoint const& point) { return viewPointFor(widget, point); }),
      textPane_(Gtk::Orientation::VERTICAL) {}

void GtkMapWindow::build(MapServices services, TextPaneMaker makeTextPane, MapOwnerParts owner) {
    std::shared_ptr<GtkMapWindow> const self = shared_from_this();
    hints_ = std::make_shared<KlxHintView>();
    parkingSpace_ = std::make_shared<KlxParkingSpaceView>(std::weak_ptr<KlxParkingSpaceView::Host>(self),
                                                          SRect(0, 0, kParkingSpaceSize, kParkingSpaceSize));
    // The aliasing pointer refers to the member widget but counts as a reference to the window, so
    // a weak pointer made from it expires with the window. The same form is used below for the
    // backdrop and the overlay.
    progress_ = std::make_shared<KlxProgressBarView>(
        std::shared_ptr<KlxProgressBarView::Surface>(self, &progressWidget_));
    findBar_ = std::make_shared<FindBarStandIn>();
    columnHeader_ = columnHeaderWidget_.sharedCore();
    progressWidget_.attach(progress_);
    // The first callback turns the last pointer position into a map point: pointer (30, 40) with
    // scroll (100, 200) asks the geometry for (130, 240). It uses map(), so it must not run before
    // AssembleMap has returned.
    hoverBox_ = std::make_shared<GtkHoverBox>(
        shell_.overlay(),
        [this] {
            SPoint const scroll = map().scrollPos();
            return map().geometry()->mapPointFor(SPoint(pointer_.x + scroll.x, pointer_.y + scroll.y));
        },
        [this] { return buttonDown_; });
    auto motion = Gtk::EventControllerMotion::create();
    // The handler captures the controller as a raw pointer. A counted reference held in its own
    // signal would keep the controller alive forever.
    motion->signal_motion().connect([this, motion = motion.get()](double x, double y) {
        pointer_ = SPoint(x, y);
        // Updated only on motion, so a press or release shows here from the next pointer movement.
        buttonDown_ =
            (motion->get_current_event_state() & Gdk::ModifierType::BUTTON1_MASK) != Gdk::ModifierType{};
    });
    shell_.widget().add_controller(motion);

    MapAssemblyRequest request;
    request.services = std::move(services);
    request.surface = &shell_;
    // Each item reads its own drops through a drag policy of its own.
    request.itemMaker = [] { return GtkMapItem::MakeController(std::make_unique<KlxMapDrag>()); };
    request.window.window = self;
    request.window.splitView = self;
    request.window.findBar = findBar_;
    request.window.backdrop = std::shared_ptr<BackdropView>(self, &backdrop_.view());
    request.window.columnView = columnHeader_;
    request.window.hintView = hints_;
    request.window.overlay = std::shared_ptr<KlxOverlayView>(self, &overlay_.core());
    request.window.parkingSpace = parkingSpace_;
    request.window.progressBarView = progress_;
    request.window.hoverBox = hoverBox_;
    request.openLinkPopover = [this](LinkRecord const& record, std::shared_ptr<LinkRequester> requester,
                                     std::weak_ptr<platform::UndoManager> undo) {
        openLinkPopover(record, std::move(requester), std::move(undo));
    };
    // Without a maker the request's function is left unset, and textPane_ gets no content from
    // here.
    if (makeTextPane)
        request.makeTextTabs = [this, makeTextPane = std::move(makeTextPane)](
                                   std::weak_ptr<KlxMap> const& map) { return makeTextPane(map, textPane_); };
    request.owner = std::move(owner);
    // The request must be complete by now, since it is moved away. Everything below that calls
    // map() or coordinator() depends on this result.
    assembled_ = AssembleMap(std::move(request));
    shell_.attach(assembled_.map);
    columnable_ = std::make_unique<OutlineColumnable>(assembled_.map);
    // The header gets a plain pointer, so columnable_ has to outlive its use there; being declared
    // before the header widget, it is destroyed after it.
    columnHeaderWidget_.core().setOutline(columnable_.get());
    shell_.addCommands(KlxMapViewController::commandSelectors());

    // The strip and the breadcrumb view take their hosts from the coordinator, so they cannot be
    // made with the other cores above. Each is then given to the coordinator and attached to its
    // widget.
    strip_ = CorvelView::Make(coordinator().tabStripHost());
    crumbBar_ = std::make_shared<BreadcrumbView>(coordinator().breadcrumbHost());
    coordinator().setTabView(strip_);
    coordinator().setBreadcrumbView(crumbBar_);
    tabStrip_.attach(strip_);
    crumbs_.attach(crumbBar_);
    hintWidget_.attach(hints_);
    parkingWidget_.attach(parkingSpace_);

    // The backdrop lies beneath the scrolled window, so it stays still while the map scrolls.
    backdrop_.set_hexpand(true);
    backdrop_.set_vexpand(true);
    // The overlay's child lies at the bottom and each added overlay above the earlier ones, so the
    // order of these calls is the stacking order: backdrop, map, hints, parking space, rubber
    // band.
    mapArea_.set_child(backdrop_);
    mapArea_.add_overlay(shell_.widget());
    mapArea_.add_overlay(hintWidget_.widget());
    parkingWidget_.set_halign(Gtk::Align::END);
    parkingWidget_.set_valign(Gtk::Align::END);
    parkingWidget_.set_margin(6);
    mapArea_.add_overlay(parkingWidget_);
    // The rubber band is drawn where the pointer is, over the scrolled map, not with it.
    mapArea_.add_overlay(overlay_);

    mapArea_.set_vexpand(true);
    mapColumn_.append(columnHeaderWidget_);
    mapColumn_.append(mapArea_);
    paned_.set_start_child(mapColumn_);
    paned_.set_end_child(textPane_);
    paned_.set_resize_start_child(true);
    paned_.set_shrink_start_child(true);
    paned_.set_shrink_end_child(true);
    paned_.set_vexpand(true);
    // A moved divider: the view keeps the new share in its view state.
    paned_.property_position().signal_changed().connect([weak = weak_from_this()] {
        // The lock fails once the window's destruction has begun, so a late change of position
        // cannot reach a map that is going away.
        if (auto content = weak.lock()) content->map().splitViewDidResizeSubviews();
    });

    root_.append(tabStrip_);
    root_.append(crumbs_.widget());
    root_.append(paned_);
    root_.append(progressWidget_.widget());
    window_.set_child(root_);
    shell_.watchWindow(window_);
}

void GtkMapWindow::placeFindBar(std::shared_ptr<WindowFindBar> bar, Gtk::Widget& widget) {
    findBar_ = std::move(bar);
    // The coordinator is switched to the new bar as well, because findBar_ has just dropped its
    // reference to the former one.
    coordinator().setFindBar(findBar_);
    // Prepending puts the bar above the column header, outside the overlay area, so it takes
    // height from the map and does not cover it.
    mapColumn_.prepend(widget);
}

GtkMapWindow::~GtkMapWindow() {
    // The map is null if building stopped before AssembleMap returned.
    if (assembled_.map != nullptr) assembled_.map->willClose();
    window_.unset_child();
    // The text tabs own the pane's widget, and they go with the view before the place does.
    while (Gtk::Widget* child = textPane_.get_first_child()) textPane_.remove(*child);
}

void GtkMapWindow::setFrame(SRect const& frame) {
    window_.set_default_size(static_cast<int>(frame.Width()), static_cast<int>(frame.Height()));
}

void GtkMapWindow::makeFirstResponder(ItemView* view) {
    // A null view fails the cast as well, so both null and a view that is not a map item give the
    // focus to the window itself.
    if (auto* item = dynamic_cast<MapItemView*>(view)) {
        item->makeFirstResponder();
        return;
    }
    window_.set_focus(window_);
}

SRect GtkMapWindow::bounds() const {
    int width = paned_.get_width();
    int height = paned_.get_height();
    // Before its first allocation the split is to be as wide as the window: a divider placed
    // against no width at all would leave the view none.
    if (width <= 0) window_.get_default_size(width, height);
    return SRect(0, 0, std::max(width, 0), std::max(height, 0));
}

void GtkMapWindow::setDividerPosition(double position) {
    // Negative positions become 0 and fractions are cut off: -5 gives 0 and 240.8 gives 240.
    paned_.set_position(static_cast<int>(std::max(0.0, position)));
}

Hypertext* GtkMapWindow::hypertext() const {
    return map().document();
}

std::shared_ptr<platform::UndoManager> GtkMapWindow::undoManager() const {
    return map().undoManager();
}

SPoint GtkMapWindow::viewPointFor(Gtk::Widget& widget, SPoint const& point) {
    double x = point.x;
    double y = point.y;
    widget.translate_coordinates(shell_.widget(), point.x, point.y, x, y);
    // The translated point is relative to the visible part of the map; adding the scroll makes it
    // a view point. A point at (10, 5) in the shell with scroll (0, 300) becomes (10, 305).
    SPoint const scroll = map().scrollPos();
    return SPoint(x + scroll.x, y + scroll.y);
}

Gtk::TextView* GtkMapWindow::viewForPrinting() const {
    // The search climbs from the focused widget through its parents, so focus on a child inside a
    // text view also finds that view. With no focus the loop does not run.
    for (Gtk::Widget* widget = window_.get_focus(); widget != nullptr; widget = widget->get_parent())
        if (auto* text = dynamic_cast<Gtk::TextView*>(widget)) return text;
    return nullptr;
}

Glib::RefPtr<Gtk::PrintOperation> GtkMapWindow::printOperation() {
    // A note's text that has the keys is what the user means to print.
    if (Gtk::TextView* text = viewForPrinting()) return PrintOperationForText(*text);
    KlxMap& view = map();
    SRect const image = view.imageBounds();
    // Every note in the image gets its item view before drawing.
    view.manageViews(image);
    auto operation = Gtk::PrintOperation::create();
    operation->set_n_pages(1);
    // The page is drawn later, when the operation runs, so it holds the map weakly and draws
    // nothing if the map has gone by then.
    std::weak_ptr<KlxMap> weakView = assembled_.map;
    operation->signal_draw_page().connect(
        [weakView, image](Glib::RefPtr<Gtk::PrintContext> const& context, int) {
            auto printed = weakView.lock();
            if (printed == nullptr || image.IsEmpty()) return;
            auto cr = context->get_cairo_context();
            // Shrinks the image to fit the page but does not enlarge it. An image of 1200 by 600
            // on a page of 600 by 800 gives min(1, 0.5, 1.33) = 0.5. The empty check above keeps
            // the divisors from being zero.
            double const scale =
                std::min({1.0, context->get_width() / image.Width(), context->get_height() / image.Height()});
            cr->scale(scale, scale);
            // Moves the image's corner to the page's origin. It follows the scale, so the offset
            // is in image units: a left edge of -50 shifts the drawing right by 50 before scaling.
            cr->translate(-image.Left(), -image.Top());
            QuartzDC dc(cr->cobj());
            printed->draw(dc, image);
        });
    return operation;
}

void GtkMapWindow::print() {
    printOperation()->run(Gtk::PrintOperation::Action::PRINT_DIALOG, window_);
}

std::shared_ptr<LinkTrackerHost> GtkMapWindow::trackerHost() const {
    // There is no host until the controller has been assembled.
    return assembled_.controller != nullptr ? assembled_.controller->linkTrackerHost() : nullptr;
}

void GtkMapWindow::openLinkPopover(LinkRecord const& record, std::shared_ptr<LinkRequester> requester,
                                   std::weak_ptr<platform::UndoManager> undo) {
    if (linkPopover_ == nullptr) {
        linkPopover_ =
            std::make_unique<GtkWebLinkPopover>(std::make_shared<GdkTextClipboard>(shell_.widget()));
        // Connected only when the popover is made, so reopening it does not add a second handler
        // and each closing is reported once.
        linkPopover_->popover().signal_closed().connect([this] {
            if (assembled_.controller != nullptr) assembled_.controller->popoverDismissed();
        });
    }
    linkPopover_->launch(std::move(requester), record, std::move(undo), shell_.widget());
}

void GtkMapWindow::showHelp(KlxParkingSpaceView& space) {
    if (parkingHelp_ == nullptr) {
        // A link opened from the help uses the window's single link popover, with the undo manager
        // looked up at that moment and not when the help was made.
        parkingHelp_ = std::make_unique<GtkParkingSpaceHelp>(
            [this](LinkRecord const& record, std::shared_ptr<LinkRequester> requester) {
                openLinkPopover(record, std::move(requester), undoManager());
            });
        parkingHelp_->popover().signal_closed().connect([this] {
            if (assembled_.controller != nullptr) assembled_.controller->popoverDismissed();
        });
    }
    parkingHelp_->showFor(space.shared_from_this(), hypertext(), parkingWidget_);
    // The click that dismisses the help does not act on the map.
    if (assembled_.controller != nullptr) assembled_.controller->ignoreClicksDuringPopover();
}

}  // namespace weft
