/*
 * Lays out a note's name above a list of panel names and a stack holding the chosen panel's
 * widget. A selection made in the list goes to the controller as a row number; the Shell overrides
 * work the other way, moving the selection, refreshing the texts or switching the stack. Panel
 * widgets are made when first shown and then kept, while row labels are known only as long as the
 * list has them bound.
 */
#include "inspectors/info/gtk/GtkInfoView.h"

#include <gtkmm/signallistitemfactory.h>

#include "inspectors/info/GetInfoPanels.h"
#include "inspectors/info/gtk/GtkInfoPanels.h"

namespace weft {

GtkInfoView::GtkInfoView(InfoController& controller)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6), controller_(controller) {
    std::vector<Glib::ustring> names;
    for (std::string const& name : controller_.panels().names()) names.emplace_back(name);
    names_->splice(0, 0, names);
    // With autoselect on, the model would pick row 0 by itself; with it off and unselecting
    // allowed, the list can stand with no row chosen.
    selection_->set_autoselect(false);
    selection_->set_can_unselect(true);
    selection_->set_selected(GTK_INVALID_LIST_POSITION);
    auto rows = Gtk::SignalListItemFactory::create();
    rows->signal_setup().connect([](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* label = Gtk::make_managed<Gtk::Label>();
        label->set_halign(Gtk::Align::START);
        item->set_child(*label);
    });
    rows->signal_bind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* label = dynamic_cast<Gtk::Label*>(item->get_child());
        int const row = static_cast<int>(item->get_position());
        rows_[row] = label;
        showRow(*label, row);
    });
    rows->signal_unbind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto found = rows_.find(static_cast<int>(item->get_position()));
        // The position may already belong to another label bound since, so the entry goes only if
        // it still holds this one.
        if (found != rows_.end() && found->second == item->get_child()) rows_.erase(found);
    });
    list_.set_model(selection_);
    list_.set_factory(rows);
    selection_->property_selected().signal_changed().connect([this] {
        if (syncing_) return;
        guint const selected = selection_->get_selected();
        controller_.userSelectedRow(selected == GTK_INVALID_LIST_POSITION ? -1 : static_cast<int>(selected));
    });
    listScroll_.set_child(list_);
    listScroll_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    // Together with the 8 pixel spacing of columns_ this comes to kListWidth.
    listScroll_.set_size_request(static_cast<int>(InfoController::kListWidth) - 8, -1);
    dataPane_.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
    dataPane_.set_hexpand(true);
    dataPane_.set_vexpand(true);
    name_.set_halign(Gtk::Align::START);
    name_.set_ellipsize(Pango::EllipsizeMode::END);
    name_.add_css_class("heading");
    columns_.append(listScroll_);
    columns_.append(dataPane_);
    columns_.set_vexpand(true);
    columns_.set_size_request(-1, 300);
    append(name_);
    append(columns_);
    // Comes last, so the controller is given a shell whose widgets are all set up.
    controller_.setShell(this);
}

GtkInfoView::~GtkInfoView() {
    controller_.setShell(nullptr);
}

Gtk::Label* GtkInfoView::rowLabel(int row) const {
    auto found = rows_.find(row);
    return found != rows_.end() ? found->second : nullptr;
}

GtkInfoPanel* GtkInfoView::currentPanelView() const {
    auto found = panels_.find(controller_.currentPanel());
    return found != panels_.end() ? found->second.get() : nullptr;
}

void GtkInfoView::showRow(Gtk::Label& label, int row) const {
    bool dimmed = false;
    label.set_text(controller_.panels().rowText(row, controller_.selectedPanel(), &dimmed));
    if (dimmed)
        label.add_css_class("dim-label");
    else
        label.remove_css_class("dim-label");
}

void GtkInfoView::showSelectedRow(int row) {
    // set_selected() fires the selected signal at once; the flag keeps the controller's own choice
    // from coming back as a user's.
    syncing_ = true;
    selection_->set_selected(row < 0 ? GTK_INVALID_LIST_POSITION : static_cast<guint>(row));
    syncing_ = false;
}

void GtkInfoView::refresh() {
    name_.set_text(controller_.name());
    // Rows that are not in rows_ need nothing here, as showRow() fills them when they are bound.
    for (auto const& [row, label] : rows_) showRow(*label, row);
}

void GtkInfoView::showPanel(KlxInfoPanelController& panel) {
    // The lookup inserts a null entry for a panel not shown before; view refers to that entry, so
    // the assignment below fills the map.
    auto& view = panels_[&panel];
    if (view == nullptr) {
        view = GtkInfoPanel::For(panel);
        dataPane_.add(*view);
    }
    dataPane_.set_visible_child(*view);
}

SRect GtkInfoView::dataPaneBounds() const {
    return SRect(0, 0, dataPane_.get_width(), dataPane_.get_height());
}

}  // namespace weft
