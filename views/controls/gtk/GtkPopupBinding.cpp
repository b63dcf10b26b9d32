/*
 * Keeps a pop-up button or colour well and its GTK widget in step in both directions. refresh
 * copies the model's state to the widget, and the widget's signal handler writes a user's choice
 * into the model before calling the callback, which therefore sees the new state. The colour well
 * is held by reference and must outlive its binding.
 */
#include "views/controls/gtk/GtkPopupBinding.h"

#include <gdkmm/rgba.h>

#include <cstdint>

#include "foundation/menus/PopupButton.h"
#include "views/controls/ColorMenus.h"

namespace weft {

GtkPopupBinding::GtkPopupBinding(std::shared_ptr<PopupButton> popup, std::function<void()> chosen)
    : popup_(std::move(popup)), chosen_(std::move(chosen)), titles_(Gtk::StringList::create({})) {
    dropDown_.set_model(titles_);
    dropDown_.property_selected().signal_changed().connect([this] { selected(); });
    refresh();
}

void GtkPopupBinding::refresh() {
    refreshing_ = true;
    std::vector<std::string> titles;
    for (MenuItem const& item : popup_->GetMenu().Items())
        titles.push_back(item.separator ? "—" : item.title);
    if (titles != shown_) {
        std::vector<Glib::ustring> rows(titles.begin(), titles.end());
        titles_->splice(0, titles_->get_n_items(), rows);
        shown_ = std::move(titles);
    }
    int const index = popup_->SelectedIndex();
    dropDown_.set_selected(index >= 0 ? static_cast<guint>(index) : GTK_INVALID_LIST_POSITION);
    dropDown_.set_sensitive(popup_->IsEnabled());
    refreshing_ = false;
}

void GtkPopupBinding::selected() {
    // refresh itself changes the selection, which signals here; without the flag that could count
    // as a choice.
    if (refreshing_) return;
    guint const row = dropDown_.get_selected();
    // The drop-down may report the state refresh gave it only after refresh has returned.
    if (static_cast<int>(row) == popup_->SelectedIndex()) return;
    MenuItem const* item =
        row == GTK_INVALID_LIST_POSITION ? nullptr : popup_->GetMenu().Item(static_cast<int>(row));
    // A separator is an ordinary row of the drop-down and can be picked, so refresh puts the
    // previous selection back.
    if (item == nullptr || item->separator) {
        refresh();
        return;
    }
    popup_->SelectItem(static_cast<int>(row));
    chosen_();
}

GtkWellBinding::GtkWellBinding(ColorWell& well, std::function<void()> chosen) : well_(well) {
    button_.set_use_alpha(false);
    button_.signal_color_set().connect([this, chosen = std::move(chosen)] {
        Gdk::RGBA const rgba = button_.get_rgba();
        // Maps 0 to 1 onto 0 to 65535, rounding to nearest: 0.5 gives 32767.5 + 0.5 = 32768.
        auto component = [](double value) { return static_cast<std::uint16_t>(value * 65535 + 0.5); };
        well_.colour =
            PColor(component(rgba.get_red()), component(rgba.get_green()), component(rgba.get_blue()));
        chosen();
    });
    refresh();
}

// Setting the colour here does not emit color-set, which GTK keeps for the user's choices, so no
// flag is held as in the drop-down.
void GtkWellBinding::refresh() {
    Gdk::RGBA rgba;
    rgba.set_rgba(well_.colour.Red() / 65535.0, well_.colour.Green() / 65535.0,
                  well_.colour.Blue() / 65535.0);
    button_.set_rgba(rgba);
    button_.set_sensitive(well_.enabled);
    button_.set_tooltip_text(well_.tooltip);
}

}  // namespace weft
