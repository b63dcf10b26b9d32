#include "textpane/gtk/GtkFindPopover.h"

#include <glibmm/markup.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/label.h>
#include <gtkmm/signallistitemfactory.h>
#include <libintl.h>

#include "model/nodes/Node.h"
#include "textpane/KlxFindViewCell.h"
#include "textpane/KlxSearchMenuTemplate.h"

namespace weft {

GtkFindPopover::GtkFindPopover() : controller_(std::make_shared<FindViewController>(this)) {
    caseSensitive_.set_label(gettext("Case Sensitive"));
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect([](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* label = Gtk::make_managed<Gtk::Label>();
        label->set_xalign(0);
        item->set_child(*label);
    });
    factory->signal_bind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) { bindRow(item); });
    selection_->set_autoselect(false);
    selection_->set_can_unselect(true);
    list_.set_model(selection_);
    list_.set_factory(factory);
    scroll_.set_child(list_);
    scroll_.set_size_request(280, 240);
    box_.append(field_);
    box_.append(caseSensitive_);
    box_.append(scroll_);
    set_child(box_);

    field_.signal_activate().connect([this] {
        std::string const text = field_.get_text();
        recents_ = KlxSearchMenuTemplate::remember(recents_, text);
        controller_->search(text);
    });
    caseSensitive_.signal_toggled().connect([this] {
        if (!reloading_) controller_->caseSensitive(caseSensitive_.get_active());
    });
    selection_->signal_selection_changed().connect([this](guint, guint) {
        if (reloading_) return;
        std::int64_t const row = selectedRow();
        if (row >= 0 && controller_->model()->isGroupRow(row)) {
            selection_->unselect_all();
            return;
        }
        controller_->chooseRow(row);
    });
    list_.signal_activate().connect([this](guint position) {
        clicked_ = position;
        controller_->locate();
        clicked_ = -1;
    });
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter) return controller_->keyDown(U'\r');
            if (key == GDK_KEY_Escape) return controller_->keyDown(U'\x1b');
            return false;
        },
        false);
    list_.add_controller(keys);
}

GtkFindPopover::~GtkFindPopover() {
    controller_->setWidgets(nullptr);
}

void GtkFindPopover::showPopover() {
    popup();
    list_.grab_focus();
}

void GtkFindPopover::reloadTable() {
    reloading_ = true;
    std::vector<Glib::ustring> texts;
    auto const& model = *controller_->model();
    for (std::int64_t row = 0; row < model.numberOfRows(); ++row) texts.emplace_back(model.textForRow(row));
    rows_->splice(0, rows_->get_n_items(), texts);
    selection_->unselect_all();
    reloading_ = false;
}

std::int64_t GtkFindPopover::selectedRow() const {
    guint const position = selection_->get_selected();
    return position == GTK_INVALID_LIST_POSITION ? -1 : static_cast<std::int64_t>(position);
}

// A heading is larger; an alias is italic; each result's tool tip is its note's path.
void GtkFindPopover::bindRow(Glib::RefPtr<Gtk::ListItem> const& item) {
    auto* label = dynamic_cast<Gtk::Label*>(item->get_child());
    if (label == nullptr) return;
    std::int64_t const row = item->get_position();
    auto const& model = *controller_->model();
    KlxFindViewCell const cell = KlxFindViewCell::forNode(model.resultAtRow(row));
    std::string const text = Glib::Markup::escape_text(model.textForRow(row));
    label->set_markup("<span size=\"" + std::to_string(static_cast<int>(cell.fontSize)) + "pt\"" +
                      (cell.italic ? " style=\"italic\"" : "") + ">" + text + "</span>");
    label->set_tooltip_text(cell.toolTip);
    item->set_selectable(!cell.isGroup);
    item->set_activatable(!cell.isGroup);
}

}  // namespace weft
