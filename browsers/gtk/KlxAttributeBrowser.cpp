/*
 * Shows a document's notes as a table laid over the map, with a panel of grouping, sorting and
 * query controls above it. The controller decides what is shown, and the widgets here report
 * clicks, keys, moves and drops back to it. GTK makes cells only for rows near the view, so cells_
 * maps a row and a column identifier to the cell bound there, and fill() gives that cell its
 * content. Changes made by the code itself raise the same signals as the user's; settingColumns_
 * and selecting_ tell the two apart.
 */
#include "browsers/gtk/KlxAttributeBrowser.h"

#include <gdkmm/contentprovider.h>
#include <gdkmm/device.h>
#include <gdkmm/display.h>
#include <gdkmm/seat.h>
#include <giomm/appinfo.h>
#include <giomm/menu.h>
#include <glibmm/bytes.h>
#include <glibmm/main.h>
#include <gtkmm/dragsource.h>
#include <gtkmm/droptargetasync.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/root.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/text.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "browsers/KlxAttributeBrowserDataSource.h"
#include "browsers/KlxAttributeBrowserModel.h"
#include "browsers/KlxAttributeBrowserTableDelegate.h"
#include "browsers/KlxCellViewMaker.h"
#include "browsers/gtk/GtkAttributeBrowserCell.h"
#include "browsers/gtk/GtkRoadmapPopover.h"
#include "controllers/KlxMapCoordinator.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/linking/KlxLinkWidgetDrag.h"
#include "inspectors/info/AttributePicker.h"
#include "inspectors/info/gtk/GtkAttributePicker.h"
#include "inspectors/info/gtk/GtkInfoPopover.h"
#include "model/agents/Stamp.h"
#include "model/agents/StampList.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

// The pasteboard kind of rows dragged within one browser's table.
std::string DragMimeType() {
    return "application/x-" + KlxAttributeBrowserController::dragFlavor();
}

// Counts up from 1 and is atomic, so two browsers do not share a number; fill() puts it on the
// content of each cell as the mark of its table.
std::int64_t NextTableID() {
    static std::atomic<std::int64_t> next{1};
    return next++;
}

// Hands the column chooser's every change to the controller.
class ColumnChooserDelegate : public AttributePicker::Delegate {
public:
    explicit ColumnChooserDelegate(KlxAttributeBrowserController& controller) : controller_(controller) {}
    void attributePicker(AttributePicker& picker) override { controller_.attributePicker(picker.currentValue()); }

private:
    KlxAttributeBrowserController& controller_;
};

}  // namespace

// The place function names the map's widget for a coordinator. That widget has to sit in a
// Gtk::Overlay, because the browser is laid over the map there; with no place function, no widget
// or another kind of parent the maker returns null and no browser is made.
void KlxAttributeBrowser::Install(Place place) {
    KlxMapCoordinator::InstallAttributeBrowserMaker(
        [place = std::move(place)](KlxMapCoordinator& coordinator) -> std::unique_ptr<AttributeBrowserView> {
            Gtk::Widget* mapWidget = place ? place(coordinator) : nullptr;
            auto* overlay = mapWidget != nullptr ? dynamic_cast<Gtk::Overlay*>(mapWidget->get_parent()) : nullptr;
            if (overlay == nullptr) return nullptr;
            // The coordinator owns the browser, so it outlives every call the browser makes.
            auto browser = std::make_unique<KlxAttributeBrowser>(
                &coordinator,
                [&coordinator] {
                    // Asked for at each call, since the coordinator may have no map, in which case
                    // there is no undo manager either.
                    KlxMap* map = coordinator.mapView();
                    return map != nullptr ? map->undoManager() : nullptr;
                },
                mapWidget);
            overlay->add_overlay(browser->widget());
            return browser;
        });
}

// Each binding takes its button from controller_'s panel and reports a choice back to it, so
// controller_ has to be constructed first. The controller is given the table only after the
// widgets are built, as from then on it can call on them.
KlxAttributeBrowser::KlxAttributeBrowser(MapCoordinator* coordinator,
                                         std::function<std::shared_ptr<platform::UndoManager>()> undoManager,
                                         Gtk::Widget* mapWidget)
    : id_(NextTableID()),
      controller_(coordinator, std::move(undoManager)),
      mapWidget_(mapWidget),
      category_(controller_.panel().categoryButton, [this] { controller_.chosenCategory(); }),
      attribute_(controller_.panel().attributeButton, [this] { controller_.chosenAttribute(); }),
      sortCategory_(controller_.panel().sortCategoryButton, [this] { controller_.chosenSortCategory(); }),
      sortAttribute_(controller_.panel().sortAttributeButton, [this] { controller_.chosenSortAttribute(); }),
      container_(controller_.panel().containerButton, [this] { controller_.chosenContainer(); }),
      summaryAttribute_(controller_.panel().summaryAttributeButton, [this] { controller_.chosenSummaryAttribute(); }),
      summaryMethod_(controller_.panel().summaryMethodButton, [this] { controller_.chosenSummaryMethod(); }) {
    root_.add_css_class("background");
    root_.set_hexpand(true);
    root_.set_vexpand(true);
    root_.set_visible(false);
    buildPanel();
    buildTable();
    buildCommands();
    // A narrow view scrolls the panel sideways rather than widening the window.
    panelScroller_.set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::NEVER);
    panelScroller_.set_child(panel_);
    root_.append(panelScroller_);
    root_.append(scroller_);
    controller_.setTable(this);
    // Found anew for every link drag, by way of the coordinator, its map and the map's view
    // controller. If one of them is absent or of another kind the result is null, and no link drag
    // starts.
    linkHost_ = [this]() -> std::shared_ptr<LinkTrackerHost> {
        auto* window = dynamic_cast<KlxMapCoordinator*>(controller_.mapCoordinator());
        KlxMap* map = window != nullptr ? window->mapView() : nullptr;
        auto* view = map != nullptr ? dynamic_cast<KlxMapViewController*>(map->viewController()) : nullptr;
        return view != nullptr ? view->linkTrackerHost() : nullptr;
    };
    controller_.setPanelChanged([this] { refreshPanel(); });
    controller_.setURLOpener([](std::string const& address) {
        try {
            Gio::AppInfo::launch_default_for_uri(address);
        } catch (Glib::Error const&) {
            // Nothing handles the address: the button does nothing.
        }
    });
    refreshPanel();
}

KlxAttributeBrowser::~KlxAttributeBrowser() {
    // The table lets its columns go as it goes: no move to answer.
    settingColumns_ = true;
    // These three waiting sources hold a plain pointer to the browser, so they are stopped before
    // it comes apart.
    pendingEdit_.disconnect();
    focusLater_.disconnect();
    widthsLater_.disconnect();
    willClose();
    // A pop-over attached with set_parent() has to be unparented by hand before the widget it
    // hangs on is finalized, here the table or one of the panel's buttons.
    if (columnChooserPopover_ && columnChooserPopover_->get_parent() != nullptr) columnChooserPopover_->unparent();
    for (Gtk::Popover* popover :
         std::initializer_list<Gtk::Popover*>{queryPopover_.get(), actionPopover_.get(), &contextMenu_})
        if (popover != nullptr && popover->get_parent() != nullptr) popover->unparent();
}

void KlxAttributeBrowser::buildPanel() {
    panel_.set_margin(6);
    disclosure_.set_icon_name("pan-down-symbolic");
    disclosure_.signal_toggled().connect([this] {
        // refreshPanel() also sets this button, which raises the same signal; by then the panel
        // holds the same value, so the comparison ends the loop. The sort button below works
        // alike.
        if (disclosure_.get_active() != controller_.panel().disclosed) controller_.discloseControls(disclosure_.get_active());
    });
    sortDirection_.set_icon_name("view-sort-descending-symbolic");
    sortDirection_.set_tooltip_text("Descending");
    sortDirection_.signal_toggled().connect([this] {
        if (sortDirection_.get_active() != controller_.panel().sortDescending)
            controller_.changeSorting(sortDirection_.get_active());
    });
    queryButton_.signal_clicked().connect([this] {
        // Made at the first press and kept for the later ones.
        if (!queryPopover_) queryPopover_ = std::make_unique<KlxQueryPopover>();
        queryPopover_->forIn(controller_, queryButton_);
    });
    actionButton_.signal_clicked().connect([this] {
        if (!actionPopover_) actionPopover_ = std::make_unique<KlxActionPopover>();
        actionPopover_->forIn(controller_, actionButton_);
    });
    exportButton_.signal_clicked().connect([this] { controller_.exportAttributeBrowser(); });

    firstLine_.append(disclosure_);
    firstLine_.append(*Gtk::make_managed<Gtk::Label>("Group by"));
    firstLine_.append(category_.widget());
    firstLine_.append(attribute_.widget());
    firstLine_.append(*Gtk::make_managed<Gtk::Label>("Query"));
    firstLine_.append(queryButton_);
    firstLine_.append(*Gtk::make_managed<Gtk::Label>("Action"));
    firstLine_.append(actionButton_);
    firstLine_.append(exportButton_);
    secondLine_.append(*Gtk::make_managed<Gtk::Label>("Sort by"));
    secondLine_.append(sortCategory_.widget());
    secondLine_.append(sortAttribute_.widget());
    secondLine_.append(sortDirection_);
    secondLine_.append(*Gtk::make_managed<Gtk::Label>("In"));
    secondLine_.append(container_.widget());
    secondLine_.append(*Gtk::make_managed<Gtk::Label>("Summary"));
    secondLine_.append(summaryAttribute_.widget());
    secondLine_.append(summaryMethod_.widget());
    panel_.append(firstLine_);
    panel_.append(secondLine_);
}

// Copies the panel's state into the widgets, at the end of construction and again whenever the
// controller says that it changed. Nothing is written back from here.
void KlxAttributeBrowser::refreshPanel() {
    auto const& panel = controller_.panel();
    for (GtkPopupBinding* binding : {&category_, &attribute_, &sortCategory_, &sortAttribute_, &container_,
                                     &summaryAttribute_, &summaryMethod_})
        binding->refresh();
    disclosure_.set_active(panel.disclosed);
    sortDirection_.set_active(panel.sortDescending);
    queryButton_.set_label(panel.queryTitle);
    queryButton_.set_tooltip_text(panel.queryTitle);
    actionButton_.set_label(panel.actionTitle);
    actionButton_.set_tooltip_text(panel.actionTitle);
    secondLine_.set_visible(panel.disclosed);
    // A width of -1 leaves the natural width; the height loses its fraction, so 61.5 would ask for
    // 61.
    panel_.set_size_request(-1, static_cast<int>(panel.controlPanelHeight));
}

void KlxAttributeBrowser::buildTable() {
    // Otherwise GTK would select a row by itself as soon as the list has some. Here having no
    // selection is a normal state, and the next line lets unselect_all() reach it.
    selection_->set_autoselect(false);
    selection_->set_can_unselect(true);
    table_.set_model(selection_);
    table_.set_reorderable(true);
    table_.set_show_row_separators(true);
    table_.set_vexpand(true);
    scroller_.set_child(table_);
    scroller_.set_vexpand(true);
    selection_->property_selected().signal_changed().connect([this] { selectionChanged(); });
    // setColumns() also changes this list, one column at a time; the flag leaves only header drags
    // to columnsMoved().
    table_.get_columns()->signal_items_changed().connect([this](guint, guint, guint) {
        if (!settingColumns_) columnsMoved();
    });
    // Before the rows take Return for themselves; a field being edited keeps its keys.
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            // Tested before the focus, so it also works while a field is being edited. When no
            // pop-over opens, false lets the key travel on.
            if (key == GDK_KEY_i && (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK)
                return getInfo() != nullptr;
            Gtk::Root* root = table_.get_root();
            Gtk::Widget* focus = root != nullptr ? root->get_focus() : nullptr;
            // Inside a Gtk::Entry the focus is on its inner Gtk::Text, hence the test for both
            // kinds.
            if (dynamic_cast<Gtk::Text*>(focus) != nullptr || dynamic_cast<Gtk::Editable*>(focus) != nullptr)
                return false;
            if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter) {
                controller_.tableDelegate().tableDidReceiveEnterKey();
                return true;
            }
            if (key == GDK_KEY_Delete || key == GDK_KEY_BackSpace) {
                controller_.tableDelegate().tableDidReceiveDeleteKey();
                return true;
            }
            return false;
        },
        false);
    table_.add_controller(keys);

    // A right click, or a click with the control key, on the column headers opens the chooser.
    auto headerClicks = Gtk::GestureClick::create();
    // Button 0 listens to every button, as a control click comes with the primary one.
    headerClicks->set_button(0);
    headerClicks->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    headerClicks->signal_pressed().connect([this, gesture = headerClicks.get()](int, double x, double y) {
        bool const secondary = gesture->get_current_button() == GDK_BUTTON_SECONDARY ||
                               (gesture->get_current_event_state() & Gdk::ModifierType::CONTROL_MASK) ==
                                   Gdk::ModifierType::CONTROL_MASK;
        if (!secondary || !onHeader(x, y)) return;
        // Claiming takes the press away from the header's own gestures. A plain click has returned
        // above unclaimed, so resizing and moving columns still work.
        gesture->set_state(Gtk::EventSequenceState::CLAIMED);
        openColumnChooser(x, y);
    });
    table_.add_controller(headerClicks);
}

// The actions live in the group "browser" on root_. The context menu is a child of table_, which
// is inside root_, so its items find them by names such as browser.getInfo; an action renamed here
// must be renamed in openContextMenu() too.
void KlxAttributeBrowser::buildCommands() {
    commands_->add_action("getInfo", [this] { getInfo(); });
    commands_->add_action("roadmap", [this] { roadmap(); });
    commands_->add_action("changeFont", [this] { chooseFont(); });
    commands_->add_action_with_parameter("applyStamp", Glib::VariantType("s"), [this](Glib::VariantBase const& name) {
        controller_.applyStamp(Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(name).get());
    });
    root_.insert_action_group("browser", commands_);
    contextMenu_.set_parent(table_);
    contextMenu_.set_has_arrow(false);
    contextMenu_.set_position(Gtk::PositionType::BOTTOM);
    auto clicks = Gtk::GestureClick::create();
    clicks->set_button(GDK_BUTTON_SECONDARY);
    clicks->signal_pressed().connect([this](int, double x, double y) {
        if (!onHeader(x, y)) openContextMenu(x, y);
    });
    table_.add_controller(clicks);
}

// Selects the row under the pointer before building the menu, because the commands act on the
// selected note. selectRow() does not ask the delegate itself, so that is done here; a refused row
// leaves the former selection, and the menu then acts on that one.
void KlxAttributeBrowser::openContextMenu(double x, double y) {
    for (Gtk::Widget* picked = table_.pick(x, y); picked != nullptr && picked != &table_; picked = picked->get_parent()) {
        auto* cell = dynamic_cast<GtkAttributeBrowserCell*>(picked);
        // What is picked may be a widget inside the cell, so the search climbs until it meets a
        // cell with content.
        if (cell == nullptr || !cell->core()) continue;
        if (controller_.tableDelegate().shouldSelectRow(cell->core()->row)) selectRow(cell->core()->row);
        break;
    }
    if (controller_.model().selectedNode() == nullptr) return;
    auto menu = Gio::Menu::create();
    menu->append("Get Info", "browser.getInfo");
    menu->append("Roadmap", "browser.roadmap");
    menu->append("Font…", "browser.changeFont");
    auto stamps = Gio::Menu::create();
    if (Hypertext* document = controller_.hypertext()) {
        for (Stamp const& stamp : AttributeInfo(document).GetStamps()) {
            if (stamp.Invalid()) continue;
            auto item = Gio::MenuItem::create(stamp.GetName(), "");
            // The stamp's name goes along as the action's target, so the one applyStamp action
            // serves all the stamps.
            item->set_action_and_target("browser.applyStamp", Glib::Variant<Glib::ustring>::create(stamp.GetName()));
            stamps->append_item(item);
        }
    }
    if (stamps->get_n_items() > 0) menu->append_submenu("Stamps", stamps);
    contextMenu_.set_menu_model(menu);
    contextMenu_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    contextMenu_.popup();
}

// There is no bound cell for a row far out of view, nor for row -1; the pop-overs then point at
// the table as a whole.
Gtk::Widget& KlxAttributeBrowser::selectedRowAnchor() {
    GtkAttributeBrowserCell* cell = cellAt(selected_, 0);
    return cell != nullptr ? static_cast<Gtk::Widget&>(*cell) : static_cast<Gtk::Widget&>(table_);
}

GtkRoadmapPopover* KlxAttributeBrowser::roadmap() {
    Node* note = controller_.model().selectedNode();
    // Clicks on the rows go on while it is up.
    return note != nullptr ? GtkRoadmapPopover::Open(note, selectedRowAnchor()) : nullptr;
}

void KlxAttributeBrowser::chooseFont() {
    Node* note = controller_.model().selectedNode();
    if (note == nullptr) return;
    fontDialog_.open(dynamic_cast<Gtk::Window*>(root_.get_root()), NodeLook(note).GetNameFont(13),
                     [this](FontChoice const& choice) { controller_.changeFont(choice); });
}

GtkInfoPopover* KlxAttributeBrowser::getInfo() {
    Node* note = controller_.model().selectedNode();
    if (note == nullptr) return nullptr;
    // Opened before the clicks are held back: if nothing opens, nothing would close later to let
    // them through again.
    GtkInfoPopover* popover = GtkInfoPopover::Open(note, selectedRowAnchor(), controller_.undoManager());
    if (popover == nullptr) return nullptr;
    // Clicks wait until the pop-over closes, unless the browser has gone by then.
    controller_.ignoreMouseDuringPopover();
    // alive_ goes with the browser, so when the weak pointer no longer locks, the browser is gone
    // and must not be called.
    popover->signal_closed().connect([alive = std::weak_ptr<bool>(alive_), this] {
        if (alive.lock()) controller_.popoverDismissed();
    });
    return popover;
}

// Takes a point in the table's own coordinates. GTK gives the title row of a column view the CSS
// name "header", and a picked title leads up to it through its parents; reaching the table first,
// or picking nothing, means the point is elsewhere.
bool KlxAttributeBrowser::onHeader(double x, double y) {
    for (Gtk::Widget* picked = table_.pick(x, y); picked != nullptr && picked != &table_; picked = picked->get_parent())
        if (picked->get_css_name() == "header") return true;
    return false;
}

// Builds one column from a factory with three steps: setup makes a cell and its controllers, bind
// ties the cell to a row and fills it, and unbind forgets it. GTK binds the same cell to other
// rows as the table scrolls, so the handlers keep the list item and ask for its position when they
// run; a row number caught in setup would soon be wrong.
void KlxAttributeBrowser::addColumn(BrowserColumn const& column) {
    std::string const identifier = column.identifier;
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect([this, identifier](Glib::RefPtr<Gtk::ListItem> const& held) {
        Gtk::ListItem* item = held.get();
        auto* cell = Gtk::make_managed<GtkAttributeBrowserCell>(
            [this](std::string const& attribute, std::string const& partial) {
                return controller_.model().tokenCompletions(attribute, partial);
            });
        item->set_child(*cell);
        cell->linkWidget().setLinkDrags(
            [this](Gtk::Widget& from, double x, double y) -> std::unique_ptr<MapLinkDrag> {
                // The link starts at the selected note, whichever cell the drag began in; without
                // a selection or a host there is none to start.
                Node* source = controller_.model().selectedNode();
                std::shared_ptr<LinkTrackerHost> host = linkHost_ ? linkHost_() : nullptr;
                if (source == nullptr || host == nullptr) return nullptr;
                return std::make_unique<KlxLinkWidgetDrag>(host, source, mapPoint(from, x, y));
            },
            [this](Gtk::Widget& from, double x, double y) { return mapPoint(from, x, y); });
        auto clicks = Gtk::GestureClick::create();
        clicks->signal_pressed().connect([this, item, identifier](int presses, double, double) {
            if (presses != 2) return;
            // Looked up at the time of the click, since columns_ changes order when the user moves
            // a column; -1 stands for a column not found.
            long column = -1;
            for (std::size_t index = 0; index < columns_.size(); ++index)
                if (columns_[index].identifier == identifier) column = static_cast<long>(index);
            controller_.tableDelegate().editNameForRow(static_cast<long>(item->get_position()), column);
        });
        cell->add_controller(clicks);
        auto source = Gtk::DragSource::create();
        source->set_actions(Gdk::DragAction::MOVE);
        // An empty provider stops the drag before it starts, so a row for which the data source
        // gives no text cannot be dragged. draggedRow_ is set only past that point.
        source->signal_prepare().connect(
            [this, item](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
                long const row = static_cast<long>(item->get_position());
                std::optional<std::string> const text = controller_.dataSource().pasteboardWriterForRow(row);
                if (!text) return {};
                draggedRow_ = row;
                return Gdk::ContentProvider::create(DragMimeType(), Glib::Bytes::create(text->data(), text->size()));
            },
            false);
        // The drag object and draggedRow_ together let dropAt() recognize a drag of this table;
        // both are reset when it ends.
        source->signal_drag_begin().connect([this](Glib::RefPtr<Gdk::Drag> const& drag) { ownDrag_ = drag; });
        source->signal_drag_end().connect([this](Glib::RefPtr<Gdk::Drag> const&, bool) {
            ownDrag_.reset();
            draggedRow_ = -1;
        });
        cell->add_controller(source);
        auto target = Gtk::DropTargetAsync::create(Gdk::ContentFormats::create(DragMimeType()), Gdk::DragAction::MOVE);
        // With a cell 24 high, y 11 is above the row and y 12 onto it.
        target->signal_drop().connect(
            [this, item, cell](Glib::RefPtr<Gdk::Drop> const& drop, double, double y) {
                // The upper half of a row is a drop above it, the lower half a drop onto it.
                return dropAt(drop, static_cast<long>(item->get_position()), y < cell->get_height() / 2.0);
            },
            false);
        cell->add_controller(target);
    });
    factory->signal_bind().connect([this, identifier](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* cell = dynamic_cast<GtkAttributeBrowserCell*>(item->get_child());
        if (cell == nullptr) return;
        long const row = static_cast<long>(item->get_position());
        // The cell may still be listed under an earlier place; erasing that first keeps it to one
        // entry, so cellAt() does not find it at its old row.
        std::erase_if(cells_, [cell](auto const& entry) { return entry.second.cell == cell; });
        cells_[{row, identifier}] = {cell, item.get()};
        fill(*cell, *item, row, identifier);
    });
    factory->signal_unbind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* cell = dynamic_cast<GtkAttributeBrowserCell*>(item->get_child());
        // Erased by the cell and not by the place, so an entry that another cell has meanwhile
        // taken at that place stays.
        std::erase_if(cells_, [cell](auto const& entry) { return entry.second.cell == cell; });
    });
    auto shown = Gtk::ColumnViewColumn::create(identifier, factory);
    shown->set_resizable(true);
    // The wider of the two wins: a width of 40 with a minimum of 60 gives 60.
    shown->set_fixed_width(static_cast<int>(std::max(column.width, column.minWidth)));
    // Takes up the width the other columns leave.
    if (identifier == "Name" || identifier == "DisplayName") shown->set_expand(true);
    // A RefPtr caught here would make the column hold itself through its own signal and never be
    // freed, hence the plain pointer. The first width is set before the handler is connected and
    // so is not reported as a resize.
    shown->property_fixed_width().signal_changed().connect([this, identifier, column = shown.get()] {
        if (!settingColumns_) columnResized(identifier, column->get_fixed_width());
    });
    table_.append_column(shown);
    shownColumns_.push_back(shown);
}

// Hands the cell's present content to the maker, which reuses it or makes another, then marks it
// with this table's id and shows it. It runs for a newly bound cell and again from reloadData(),
// so it has to set whatever depends on the row, down to whether the row can be selected: group
// rows cannot.
void KlxAttributeBrowser::fill(GtkAttributeBrowserCell& cell, Gtk::ListItem& item, long row,
                               std::string const& identifier) {
    KlxAttributeBrowserModel const& model = controller_.model();
    KlxCellViewMaker maker(row, identifier, &model, row == selected_ && selected_ >= 0);
    std::shared_ptr<KlxAttributeBrowserCellView> core = maker.recycleOrMakeView(cell.core());
    core->table = id_;
    cell.show(core);
    cell.set_size_request(-1, static_cast<int>(controller_.tableDelegate().heightOfRow(row)));
    item.set_selectable(!model.isGroupRow(row));
}

void KlxAttributeBrowser::setColumns(std::vector<BrowserColumn> const& columns) {
    // The columns shown again, as the browser is shown again, keep their cells: making them
    // afresh for every row in view was most of showing the browser.
    if (columns == columns_ && shownColumns_.size() == columns.size()) return;
    // Each removal and each addition raises the list's signal; without the flag columnsMoved()
    // would take a half-built list for a move by the user.
    settingColumns_ = true;
    for (auto const& shown : shownColumns_) table_.remove_column(shown);
    shownColumns_.clear();
    // The map holds plain pointers to cells of the columns just removed, so it is emptied before
    // new ones are bound.
    cells_.clear();
    columns_ = columns;
    for (BrowserColumn const& column : columns) addColumn(column);
    settingColumns_ = false;
}

// Reads the order back from GTK after a header drag; if the delegate agrees, columns_ takes it
// over. A list whose length differs from shownColumns_ is not a finished move and is passed over.
void KlxAttributeBrowser::columnsMoved() {
    auto const list = table_.get_columns();
    if (!list || list->get_n_items() != shownColumns_.size()) return;
    std::vector<BrowserColumn> moved;
    for (guint index = 0; index < list->get_n_items(); ++index) {
        auto column = std::dynamic_pointer_cast<Gtk::ColumnViewColumn>(list->get_object(index));
        if (!column) return;
        // addColumn() uses the identifier as the title, so the title leads back to the known
        // column and its width.
        for (BrowserColumn const& known : columns_)
            if (known.identifier == column->get_title().raw()) moved.push_back(known);
    }
    if (moved == columns_) return;
    // The name column stays first: a move that takes it away is put back.
    long from = -1;
    long to = -1;
    // Finds the first and the last place that differ. Name, A, B, C turned into Name, B, C, A
    // gives from 1 and to 3; dragging C in front of A gives the same pair, so the two numbers do
    // not tell the direction.
    for (std::size_t index = 0; index < moved.size(); ++index) {
        if (moved[index].identifier != columns_[index].identifier) {
            if (from < 0) from = static_cast<long>(index);
            to = static_cast<long>(index);
        }
    }
    if (!KlxAttributeBrowserTableDelegate::shouldReorderColumn(from, to)) {
        std::vector<BrowserColumn> const kept = columns_;
        Glib::signal_idle().connect_once([this, kept] { setColumns(kept); });
        return;
    }
    columns_ = moved;
    // Told from the idle loop, so that what the delegate does to the columns is not done inside
    // the signal that reported the move.
    Glib::signal_idle().connect_once([this] { controller_.tableDelegate().columnDidMove(); });
}

void KlxAttributeBrowser::columnResized(std::string const& identifier, int width) {
    // Recorded at once, ahead of the timer: setColumns() given these same widths then finds
    // nothing to rebuild.
    for (BrowserColumn& column : columns_)
        if (column.identifier == identifier) column.width = width;
    // The header keeps dragging while the button is down; the columns are set up anew only after.
    widthsLater_.disconnect();
    widthsLater_ = Glib::signal_timeout().connect(
        [this] {
            auto const seat = table_.get_display()->get_default_seat();
            auto const pointer = seat ? seat->get_pointer() : Glib::RefPtr<Gdk::Device>();
            // Checked every 200 ms: true waits once more while the primary button is down, and
            // false ends the timer after the controller has been told. Without a pointer device
            // the first check tells it.
            if (pointer && (pointer->get_modifier_state() & Gdk::ModifierType::BUTTON1_MASK) ==
                               Gdk::ModifierType::BUTTON1_MASK)
                return true;
            controller_.changedColumn();
            return false;
        },
        200);
}

long KlxAttributeBrowser::selectedRow() const {
    return selected_;
}

// Selects from code. The flag silences selectionChanged(), so selected_ is set and the delegate
// told here, once, even if the row was selected already. A row of -1 becomes
// GTK_INVALID_LIST_POSITION in the cast, which selects nothing.
void KlxAttributeBrowser::selectRow(long row) {
    selecting_ = true;
    selection_->set_selected(static_cast<guint>(row));
    selecting_ = false;
    selected_ = row;
    controller_.tableDelegate().selectionDidChange();
}

// Unlike selectRow(), this does not tell the delegate; a caller that needs it to know must say so
// itself.
void KlxAttributeBrowser::clearSelection() {
    selecting_ = true;
    selection_->unselect_all();
    selecting_ = false;
    selected_ = -1;
}

// Answers a selection made through GTK, as by a click or the arrow keys. Until the new row is
// accepted selected_ still holds the former one, which is what lets a refused row be undone.
void KlxAttributeBrowser::selectionChanged() {
    if (selecting_) return;
    guint const picked = selection_->get_selected();
    long const row = picked == GTK_INVALID_LIST_POSITION ? -1 : static_cast<long>(picked);
    if (row >= 0 && !controller_.tableDelegate().shouldSelectRow(row)) {
        // Putting the old row back raises the signal again; the flag keeps that from counting as a
        // new choice.
        selecting_ = true;
        if (selected_ >= 0) {
            selection_->set_selected(static_cast<guint>(selected_));
        } else {
            selection_->unselect_all();
        }
        selecting_ = false;
        return;
    }
    selected_ = row;
    controller_.tableDelegate().selectionDidChange();
}

// Reads the row count afresh, fits the list to it and fills the bound cells again. The selection
// is dropped without telling the delegate, so a caller that wants a row selected has to select it
// afterwards.
void KlxAttributeBrowser::reloadData() {
    long const count = controller_.dataSource().numberOfRows();
    selecting_ = true;
    // Rows are known by their place only: the rows kept are filled again where they are, so a
    // field being edited keeps its widget and the keys.
    rows_.resize(static_cast<guint>(std::max(count, 0L)));
    selection_->unselect_all();
    selecting_ = false;
    // Set before the cells are filled below, since fill() compares each row with it to show the
    // selected one.
    selected_ = -1;
    // With a count of 5 the last row is 4; an entry still listed for row 5 has nothing in the
    // model to show and is left out.
    for (auto const& [place, bound] : cells_)
        if (place.first < count) fill(*bound.cell, *bound.item, place.first, place.second);
}

// Turns the column's number into its identifier, which is what cells_ is keyed by, so the entries
// stay valid when columns change places. Null means that the number is out of range or that the
// row has no cell at present, as when it is far out of view.
GtkAttributeBrowserCell* KlxAttributeBrowser::cellAt(long row, long column) const {
    if (column < 0 || column >= static_cast<long>(columns_.size())) return nullptr;
    auto found = cells_.find({row, columns_[static_cast<std::size_t>(column)].identifier});
    return found != cells_.end() ? found->second.cell : nullptr;
}

void KlxAttributeBrowser::editCell(long row, long column) {
    if (GtkAttributeBrowserCell* cell = cellAt(row, column)) {
        cell->editName();
        return;
    }
    // The rows are bound on the next layouts; edit once the cell is there, or give up after a
    // second.
    auto tries = std::make_shared<int>(50);
    // A new request takes the place of one still waiting, so two cells are not opened one after
    // the other.
    pendingEdit_.disconnect();
    pendingEdit_ = Glib::signal_timeout().connect(
        [this, row, column, tries] {
            if (GtkAttributeBrowserCell* cell = cellAt(row, column)) {
                cell->editName();
                return false;
            }
            // 50 tries 20 ms apart make up the second: the 50th brings the count to 0 and ends the
            // timer. The count sits behind a shared pointer because this lambda cannot change what
            // it has copied.
            return --*tries > 0;
        },
        20);
}

// Goes over every bound cell of the first column, not just the one asked for, so a widget shown
// earlier on another row is hidden in the same pass. A row that is not bound gets none, and -1
// hides them all.
void KlxAttributeBrowser::revealLinkWidget(long row) {
    for (auto const& [place, bound] : cells_)
        if (!columns_.empty() && place.second == columns_.front().identifier)
            bound.cell->setLinkWidgetShown(place.first == row);
}

bool KlxAttributeBrowser::dropAt(Glib::RefPtr<Gdk::Drop> const& drop, long row, bool above) {
    // Only a drag this table started is taken: another window's browser numbers other rows.
    bool const ours = ownDrag_ && drop->get_drag() == ownDrag_ && draggedRow_ >= 0;
    auto const operation = above ? KlxAttributeBrowserDataSource::DropOperation::kAbove
                                 : KlxAttributeBrowserDataSource::DropOperation::kOn;
    // A foreign drag goes to the data source with an empty text and a false flag, and its answer
    // decides.
    bool const taken =
        controller_.dataSource().acceptDrop(ours ? std::to_string(draggedRow_) : std::string(), ours, row, operation);
    // GTK expects finish() for a drop taken by an asynchronous target, so it is called on both
    // outcomes; the empty action tells the drag's source that nothing was moved.
    drop->finish(taken ? Gdk::DragAction::MOVE : Gdk::DragAction{});
    return taken;
}

// Turns a point in a cell's widget into one on the map, for link drags. After willClose() there is
// no map widget and the point comes back unchanged.
SPoint KlxAttributeBrowser::mapPoint(Gtk::Widget& from, double x, double y) const {
    double mapX = x;
    double mapY = y;
    if (mapWidget_ != nullptr) from.translate_coordinates(*mapWidget_, x, y, mapX, mapY);
    return SPoint(mapX, mapY);
}

// Takes a point in the map's coordinates, turns it into the table's, picks the widget there and
// climbs to its cell, whose row gives the node. The result is null while the browser is hidden or
// closed, over the header or empty space, and over a cell without content.
Node* KlxAttributeBrowser::nodeAt(SPoint const& viewPoint) const {
    if (!root_.get_visible() || mapWidget_ == nullptr) return nullptr;
    double x = 0;
    double y = 0;
    if (!mapWidget_->translate_coordinates(const_cast<Gtk::ColumnView&>(table_), viewPoint.x, viewPoint.y, x, y))
        return nullptr;
    for (Gtk::Widget const* picked = const_cast<Gtk::ColumnView&>(table_).pick(x, y); picked != nullptr;
         picked = picked->get_parent()) {
        if (auto const* cell = dynamic_cast<GtkAttributeBrowserCell const*>(picked))
            return cell->core() ? controller_.nodeAtRow(cell->core()->row) : nullptr;
        if (picked == &table_) break;
    }
    return nullptr;
}

void KlxAttributeBrowser::setShown(bool shown) {
    root_.set_visible(shown);
    // While the browser covers it the map takes no pointer events; hiding the browser gives them
    // back.
    if (mapWidget_ != nullptr) mapWidget_->set_can_target(!shown);
    // The window hands the keys to its view once the switch is done; the table takes them after.
    focusLater_.disconnect();
    // A focus request still waiting was dropped above, so hiding right after showing does not send
    // the keys to a hidden table.
    if (shown) focusLater_ = Glib::signal_idle().connect([this] {
        table_.grab_focus();
        return false;
    });
}

// Tells the controller, leaves the overlay and gives the map its pointer events again. The
// destructor runs it too, perhaps after an earlier call; root_ then has no overlay and mapWidget_
// is null, so those steps do nothing the second time.
void KlxAttributeBrowser::willClose() {
    controller_.willClose();
    if (auto* overlay = dynamic_cast<Gtk::Overlay*>(root_.get_parent())) overlay->remove_overlay(root_);
    if (mapWidget_ != nullptr) mapWidget_->set_can_target(true);
    mapWidget_ = nullptr;
}

void KlxAttributeBrowser::openColumnChooser(double x, double y) {
    // The pop-over was built on the picker, so it is detached and freed before the picker is
    // replaced below.
    if (columnChooserPopover_ && columnChooserPopover_->get_parent() != nullptr) columnChooserPopover_->unparent();
    columnChooserPopover_.reset();
    columnChooser_ = std::make_unique<AttributePicker>();
    // Replaced after the picker: the former picker pointed at the former delegate and is gone by
    // now.
    chooserDelegate_ = std::make_unique<ColumnChooserDelegate>(controller_);
    columnChooser_->setDelegate(chooserDelegate_.get());
    columnChooser_->setNode(controller_.node());
    columnChooser_->awake();
    columnChooserPopover_ = std::make_unique<GtkAttributePicker>(*columnChooser_);
    // A pop-over needs a parent before it can be shown. With the table as parent,
    // set_pointing_to() takes the table's coordinates, which are the ones the click came in.
    columnChooserPopover_->set_parent(table_);
    columnChooserPopover_->set_position(Gtk::PositionType::BOTTOM);
    ViewState const* state = controller_.viewState();
    // The chooser starts from the view's present columns: their stored string goes through
    // ColumnLayout into the picker's own form. Without a view state an empty string is used.
    columnChooser_->setCurrentValue(ColumnLayout(state != nullptr ? state->columnString() : std::string()).PickerString());
    columnChooser_->updateTokenField();
    columnChooserPopover_->set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    columnChooserPopover_->popup();
}

}  // namespace weft
