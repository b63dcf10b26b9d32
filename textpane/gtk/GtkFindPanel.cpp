/*
 * Shows a find controller's results in a list and turns typing, clicks and keys into calls on that
 * controller. bind has to come first, since the handlers and reloadTable use controller_ directly.
 * reloadTable copies the model's texts into rows_, and the list then has bindRow dress each row it
 * needs, reading the model again. clicked_ names a row only during the controller call that asks
 * for it, and reloading_ keeps the panel's own changes from being reported as the user's.
 */
#include "textpane/gtk/GtkFindPanel.h"

#include <giomm/menu.h>
#include <glibmm/markup.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/label.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/snapshot.h>
#include <libintl.h>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SRect.h"
#include "model/nodes/Node.h"
#include "textpane/KlxFindViewCell.h"
#include "textpane/KlxSearchMenuTemplate.h"

namespace weft {

namespace {

// A row's text, drawn over its cell's background (a heading's shading).
class FindRowLabel : public Gtk::Label {
public:
    KlxFindViewCell cell;
    // Stays -1 until bindRow sets it; rowAt reads it to turn a click into a row.
    std::int64_t row = -1;

protected:
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) override {
        // The shading is added before the text because later drawing in a snapshot lies on top.
        if (cell.isGroup && get_width() > 0 && get_height() > 0) {
            QuartzDC dc(snapshot->append_cairo(Gdk::Rectangle(0, 0, get_width(), get_height()))->cobj());
            cell.draw(&dc, SRect(0, 0, get_width(), get_height()));
        }
        Gtk::Label::snapshot_vfunc(snapshot);
    }
};

}  // namespace

GtkFindPanel::GtkFindPanel() : Gtk::Box(Gtk::Orientation::VERTICAL, 4) {
    caseSensitive_.set_label(gettext("Case Sensitive"));
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect([](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* label = Gtk::make_managed<FindRowLabel>();
        label->set_xalign(0);
        item->set_child(*label);
    });
    factory->signal_bind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) { bindRow(item); });
    // With autoselect on, the selection would pick a row by itself after a reload. Being able to
    // unselect is what makes unselect_all work.
    selection_->set_autoselect(false);
    selection_->set_can_unselect(true);
    list_.set_model(selection_);
    list_.set_factory(factory);
    scroll_.set_child(list_);
    scroll_.set_size_request(280, 240);
    scroll_.set_vexpand(true);
    append(field_);
    append(caseSensitive_);
    append(scroll_);

    field_.signal_activate().connect([this] {
        std::string const text = field_.get_text();
        // The recents are updated first, so recentSearches() already holds the text while the
        // search runs.
        recents_ = KlxSearchMenuTemplate::remember(recents_, text);
        controller_->search(text);
    });
    caseSensitive_.signal_toggled().connect([this] {
        if (!reloading_) controller_->caseSensitive(caseSensitive_.get_active());
    });
    selection_->signal_selection_changed().connect([this](guint, guint) {
        if (reloading_) return;
        std::int64_t const row = selectedRow();
        // Dropping a heading's selection emits this signal again, now with selectedRow() at -1.
        // That inner call tells the controller chooseRow(-1), so the outer one just returns.
        if (row >= 0 && controller_->model()->isGroupRow(row)) {
            selection_->unselect_all();
            return;
        }
        controller_->chooseRow(row);
    });
    list_.signal_activate().connect([this](guint position) {
        // locate can read the row through clickedRow(); resetting it to -1 afterwards keeps later
        // commands from acting on an old click.
        clicked_ = position;
        controller_->locate();
        clicked_ = -1;
    });
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            // Return and keypad Enter both arrive as a carriage return. The controller's answer
            // decides whether the key stops here or goes on to the list.
            if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter) return controller_->keyDown(U'\r');
            if (key == GDK_KEY_Escape) return controller_->keyDown(U'\x1b');
            return false;
        },
        false);
    list_.add_controller(keys);

    actions_->add_action("textWindow", [this] {
        // clicked_ was already reset when the menu opened, so menuRow_ carries the row until an
        // item is chosen.
        clicked_ = menuRow_;
        controller_->textWindow();
        clicked_ = -1;
    });
    insert_action_group("find", actions_);
    menu_.set_parent(*this);
    menu_.set_has_arrow(false);
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->signal_pressed().connect([this](int, double x, double y) {
        double panelX = 0, panelY = 0;
        // rowAt takes the list's coordinates, but the menu is a child of the panel and needs the
        // panel's.
        list_.translate_coordinates(*this, x, y, panelX, panelY);
        showContextMenu(rowAt(x, y), panelX, panelY);
    });
    list_.add_controller(click);
}

GtkFindPanel::~GtkFindPanel() {
    menu_.unparent();
}

// Climbs from the innermost widget at the point to the label holding the row number. Empty space,
// or a spot beside the label, gives -1.
std::int64_t GtkFindPanel::rowAt(double x, double y) {
    for (Gtk::Widget* widget = list_.pick(x, y); widget != nullptr && widget != &list_;
         widget = widget->get_parent())
        if (auto* label = dynamic_cast<FindRowLabel*>(widget)) return label->row;
    return -1;
}

// The controller names the items for the row it finds clicked.
void GtkFindPanel::showContextMenu(std::int64_t row, double x, double y) {
    menuRow_ = row;
    clicked_ = row;
    std::vector<std::string> const items = controller_->menuItems();
    clicked_ = -1;
    if (items.empty()) return;
    auto model = Gio::Menu::create();
    for (std::string const& item : items) model->append(item, "find.textWindow");
    menu_.set_menu_model(model);
    menu_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    menu_.popup();
}

void GtkFindPanel::bind(FindViewController* controller, Shell shell) {
    // Both fields are set before setWidgets, so a call back into the panel from there finds them
    // ready.
    controller_ = controller;
    shell_ = std::move(shell);
    controller_->setWidgets(this);
}

bool GtkFindPanel::popoverIsShown() const {
    // A panel that was not given an isShown function counts as not shown.
    return shell_.isShown && shell_.isShown();
}

void GtkFindPanel::showPopover() {
    if (shell_.show) shell_.show();
    list_.grab_focus();
}

void GtkFindPanel::closePopover() {
    if (shell_.close) shell_.close();
}

void GtkFindPanel::reloadTable() {
    // Replacing the rows can move the selection, and without the flag a row of the old results
    // could reach chooseRow.
    reloading_ = true;
    std::vector<Glib::ustring> texts;
    auto const& model = *controller_->model();
    for (std::int64_t row = 0; row < model.numberOfRows(); ++row) texts.emplace_back(model.textForRow(row));
    rows_->splice(0, rows_->get_n_items(), texts);
    selection_->unselect_all();
    reloading_ = false;
}

std::int64_t GtkFindPanel::selectedRow() const {
    guint const position = selection_->get_selected();
    // GTK's value for no selection is the largest guint, 4294967295, which would otherwise pass
    // for a real row in 64 bits.
    return position == GTK_INVALID_LIST_POSITION ? -1 : static_cast<std::int64_t>(position);
}

// A heading is larger; an alias is italic; each result's tool tip is its note's path.
void GtkFindPanel::bindRow(Glib::RefPtr<Gtk::ListItem> const& item) {
    // The list reuses its row widgets while scrolling, so every property is set on each bind; one
    // left out would keep the previous row's value.
    auto* label = dynamic_cast<FindRowLabel*>(item->get_child());
    if (label == nullptr) return;
    std::int64_t const row = item->get_position();
    auto const& model = *controller_->model();
    KlxFindViewCell const cell = KlxFindViewCell::forNode(model.resultAtRow(row));
    label->cell = cell;
    label->row = row;
    // The shading depends on cell alone, and the label does not know that it changed.
    label->queue_draw();
    // Unescaped, a title such as a<b would be read as markup.
    std::string const text = Glib::Markup::escape_text(model.textForRow(row));
    label->set_markup("<span size=\"" + std::to_string(static_cast<int>(cell.fontSize)) + "pt\"" +
                      (cell.italic ? " style=\"italic\"" : "") + ">" + text + "</span>");
    label->set_tooltip_text(cell.toolTip);
    item->set_selectable(!cell.isGroup);
    item->set_activatable(!cell.isGroup);
}

}  // namespace weft
