#pragma once

#include <gdkmm/drag.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/columnview.h>
#include <gtkmm/label.h>
#include <gtkmm/listitem.h>
#include <gtkmm/overlay.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/togglebutton.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "browsers/AttributeBrowserTable.h"
#include "browsers/KlxAttributeBrowserController.h"
#include "browsers/gtk/GtkRowList.h"
#include "browsers/gtk/KlxQueryPopover.h"
#include "controllers/AttributeBrowserView.h"
#include "controllers/commands/gtk/GtkFontDialog.h"
#include "inspectors/info/AttributePicker.h"
#include "views/controls/gtk/GtkPopupBinding.h"

namespace weft {

class GtkAttributeBrowserCell;
class GtkAttributePicker;
class GtkInfoPopover;
class GtkRoadmapPopover;
class KlxMapCoordinator;
class LinkTrackerHost;

// The attribute browser on screen: the control panel over a table of the grouped notes, a row
// per header and note, in the place of the window's view. Main thread only.
class KlxAttributeBrowser : public AttributeBrowserView, public AttributeBrowserTable {
public:
    // The widget of the coordinator's view; the browser lies over it, in the overlay holding it.
    using Place = std::function<Gtk::Widget*(KlxMapCoordinator&)>;
    // Makes each window's browser in the place the function finds.
    static void Install(Place place);

    KlxAttributeBrowser(MapCoordinator* coordinator,
                        std::function<std::shared_ptr<platform::UndoManager>()> undoManager,
                        Gtk::Widget* mapWidget);
    ~KlxAttributeBrowser() override;
    KlxAttributeBrowser(KlxAttributeBrowser const&) = delete;
    KlxAttributeBrowser& operator=(KlxAttributeBrowser const&) = delete;

    Gtk::Widget& widget() { return root_; }
    KlxAttributeBrowserController& controller() { return controller_; }
    Gtk::ColumnView& columnView() { return table_; }
    Gtk::Widget& controlPanel() { return panel_; }
    Gtk::Button& queryButton() { return queryButton_; }
    Gtk::ToggleButton& disclosureButton() { return disclosure_; }
    // Get Info for the selected note, beside its row; none without one.
    GtkInfoPopover* getInfo();
    // The roadmap of the selected note, beside its row; none without one.
    GtkRoadmapPopover* roadmap();
    // The font chooser for the selected notes' names; nothing without a selected note.
    void chooseFont();
    GtkFontDialog& fontDialog() { return fontDialog_; }
    // A right click on a note row offers the window's commands for it.
    Gtk::PopoverMenu& contextMenu() { return contextMenu_; }
    void openContextMenu(double x, double y);
    // Where links dragged out of the name cells go: the window's map view, unless set.
    using LinkHost = std::function<std::shared_ptr<LinkTrackerHost>()>;
    void setLinkHost(LinkHost host) { linkHost_ = std::move(host); }
    // The cell shown at the row and column, if any.
    GtkAttributeBrowserCell* cellAt(long row, long column) const;

    // AttributeBrowserView.
    void forViewState(ViewState& state) override { controller_.forViewState(state); }
    ViewState const* viewState() const override { return controller_.viewState(); }
    void doChanges() override { controller_.doChanges(); }
    Node* nodeAt(SPoint const& viewPoint) const override;
    void setShown(bool shown) override;
    void willClose() override;

    // AttributeBrowserTable.
    std::int64_t tableID() const override { return id_; }
    long selectedRow() const override;
    void selectRow(long row) override;
    void clearSelection() override;
    void reloadData() override;
    long numberOfRows() const override { return static_cast<long>(rows_.size()); }
    std::vector<BrowserColumn> columns() const override { return columns_; }
    void setColumns(std::vector<BrowserColumn> const& columns) override;
    void editCell(long row, long column) override;
    void revealLinkWidget(long row) override;

private:
    void buildPanel();
    void buildTable();
    // The commands the context menu names, under "browser.".
    void buildCommands();
    // The widget a pop-over about the selected note points at.
    Gtk::Widget& selectedRowAnchor();
    void refreshPanel();
    void addColumn(BrowserColumn const& column);
    // Shows the row in the cell, through a maker.
    void fill(GtkAttributeBrowserCell& cell, Gtk::ListItem& item, long row, std::string const& identifier);
    void columnsMoved();
    // A column the user resized: its width is written back once the pointer lets go.
    void columnResized(std::string const& identifier, int width);
    void selectionChanged();
    // Beneath the point of the table where it was asked for.
    void openColumnChooser(double x, double y);
    bool onHeader(double x, double y);
    // A point of a widget of the browser in the map view's coordinates, where the window looks
    // for the note under a link being drawn.
    SPoint mapPoint(Gtk::Widget& from, double x, double y) const;
    // A drop at the cell's row; only this table's own drag is taken.
    bool dropAt(Glib::RefPtr<Gdk::Drop> const& drop, long row, bool above);

    std::int64_t id_;
    KlxAttributeBrowserController controller_;
    Gtk::Widget* mapWidget_;
    Gtk::Box root_{Gtk::Orientation::VERTICAL};
    Gtk::ScrolledWindow panelScroller_;
    Gtk::Box panel_{Gtk::Orientation::VERTICAL, 4};
    Gtk::Box firstLine_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Box secondLine_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::ToggleButton disclosure_;
    GtkPopupBinding category_;
    GtkPopupBinding attribute_;
    GtkPopupBinding sortCategory_;
    GtkPopupBinding sortAttribute_;
    Gtk::ToggleButton sortDirection_;
    GtkPopupBinding container_;
    GtkPopupBinding summaryAttribute_;
    GtkPopupBinding summaryMethod_;
    Gtk::Button queryButton_;
    Gtk::Button actionButton_;
    Gtk::Button exportButton_{"Export…"};
    Gtk::ScrolledWindow scroller_;
    GtkRowList rows_;
    Glib::RefPtr<Gtk::SingleSelection> selection_ = Gtk::SingleSelection::create(rows_.model());
    Gtk::ColumnView table_;
    std::vector<BrowserColumn> columns_;
    std::vector<Glib::RefPtr<Gtk::ColumnViewColumn>> shownColumns_;
    // The cells on screen by row and column, with the table's item holding each; a
    // recycled cell moves in the map.
    struct Bound {
        GtkAttributeBrowserCell* cell;
        Gtk::ListItem* item;
    };
    std::map<std::pair<long, std::string>, Bound> cells_;
    std::unique_ptr<KlxQueryPopover> queryPopover_;
    std::unique_ptr<KlxActionPopover> actionPopover_;
    std::unique_ptr<AttributePicker> columnChooser_;
    std::unique_ptr<AttributePicker::Delegate> chooserDelegate_;
    std::unique_ptr<GtkAttributePicker> columnChooserPopover_;
    Glib::RefPtr<Gio::SimpleActionGroup> commands_ = Gio::SimpleActionGroup::create();
    Gtk::PopoverMenu contextMenu_;
    GtkFontDialog fontDialog_;
    LinkHost linkHost_;
    Glib::RefPtr<Gdk::Drag> ownDrag_;
    long draggedRow_ = -1;
    // An edit waiting for its cell to be bound.
    sigc::connection pendingEdit_;
    sigc::connection focusLater_;
    sigc::connection widthsLater_;
    // Lets go with the browser: what outlives it finds it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    long selected_ = -1;
    bool settingColumns_ = false;
    bool selecting_ = false;
};

}  // namespace weft
