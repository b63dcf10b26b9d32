/*
 * Builds the strip of search controls and passes what the user does in them to bar_, which runs
 * the find. Enter adds the text to the recents and starts a find, for which the function given to
 * bar_ makes a new pop-over and hands back its controller. Escape and Tab in the field go to
 * bar_'s current controller, if there is one. recents_ is the source of the recents menu, which is
 * rebuilt whenever setRecentSearches changes the list. rememberFocus has to run before the field
 * takes the focus, or restoreFocus would return to the field itself.
 */
#include "textpane/gtk/GtkFindBar.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/root.h>
#include <libintl.h>

#include "textpane/FindBarController.h"
#include "textpane/KlxSearchMenuTemplate.h"
#include "textpane/gtk/GtkFindPopover.h"
#include "views/map/Responder.h"

namespace weft {

// bar_ is the last member declared, so the widgets and popover_ exist before it is given this, and
// it is destroyed before them.
GtkFindBar::GtkFindBar(std::weak_ptr<KlxLocatable> mapView)
    : bar_(this, std::move(mapView), [this] {
          // Each find gets a fresh pop-over; the last one stays until the next.
          if (popover_) popover_->unparent();
          popover_ = std::make_unique<GtkFindPopover>();
          // A pop-over attached with set_parent is not released by the revealer, so it is
          // unparented by hand here and in the destructor.
          popover_->set_parent(*this);
          return popover_->controller();
      }) {
    findName_.set_label(gettext("Name"));
    findName_.set_active(true);
    findText_.set_label(gettext("Text"));
    findText_.set_active(true);
    attributes_.set_model(attributeTitles_);
    recentsButton_.set_icon_name("document-open-recent-symbolic");
    insert_action_group("search", actions_);
    // The search text travels as the action's target, so one action serves all recents. It fills
    // the field but starts no find; Enter does that.
    actions_->add_action_with_parameter(
        "use", Glib::VARIANT_TYPE_STRING, [this](Glib::VariantBase const& value) {
            field_.set_text(Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get());
            field_.grab_focus();
        });
    actions_->add_action("clear", [this] { setRecentSearches({}); });
    rebuildRecentsMenu();
    field_.set_hexpand(true);
    box_.append(field_);
    box_.append(recentsButton_);
    box_.append(findName_);
    box_.append(findText_);
    box_.append(attributes_);
    box_.set_size_request(-1, 24);
    set_child(box_);
    set_reveal_child(false);

    field_.signal_activate().connect([this] {
        setRecentSearches(KlxSearchMenuTemplate::remember(recents_, field_.get_text()));
        bar_.find();
    });
    // The bar's controller goes when its window closes; the field may still take keys.
    field_.signal_stop_search().connect([this] {
        if (auto* controller = bar_.controller()) controller->doCommandBySelector(Responder::kCancelOperation);
    });
    auto keys = Gtk::EventControllerKey::create();
    // In the capture phase the bar sees Tab before GTK uses it to move the focus. A false result
    // lets Tab go on as usual.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            auto* controller = bar_.controller();
            return key == GDK_KEY_Tab && controller != nullptr &&
                   controller->doCommandBySelector("insertTab:");
        },
        false);
    field_.add_controller(keys);
}

GtkFindBar::~GtkFindBar() {
    // GLib would otherwise write null into oldResponder_ after this object is gone.
    forgetFocus();
    if (popover_) popover_->unparent();
}

void GtkFindBar::setShown(bool shown) {
    if (shown) {
        // The titles are copied on each showing, so a change to attributeMenu_ while the bar is
        // open appears at the next setShown(true).
        std::vector<Glib::ustring> titles;
        for (int i = 0; i < attributeMenu_.GetCount(); ++i) titles.emplace_back(attributeMenu_.GetString(i));
        attributeTitles_->splice(0, attributeTitles_->get_n_items(), titles);
        attributes_.set_selected(0);
    }
    set_reveal_child(shown);
}

void GtkFindBar::setRecentSearches(std::vector<std::string> const& searches) {
    recents_ = searches;
    rebuildRecentsMenu();
}

// The template's items: the recents' title, the recents themselves, and clearing them.
void GtkFindBar::rebuildRecentsMenu() {
    auto menu = Gio::Menu::create();
    auto recents = Gio::Menu::create();
    for (std::string const& search : recents_) {
        auto item = Gio::MenuItem::create(search, "");
        // Given as a separate target, the text is not parsed as part of an action name, whatever
        // characters it holds.
        item->set_action_and_target("search.use", Glib::Variant<Glib::ustring>::create(search));
        recents->append_item(item);
    }
    std::vector<KlxSearchMenuTemplate::Item> const items = KlxSearchMenuTemplate::menu();
    menu->append_section(items[0].title, recents);
    auto clear = Gio::Menu::create();
    clear->append(items[3].title, "search.clear");
    menu->append_section(clear);
    recentsButton_.set_menu_model(menu);
}

void GtkFindBar::rememberFocus() {
    forgetFocus();
    auto* root = get_root();
    Gtk::Widget* focus = root ? root->get_focus() : nullptr;
    if (focus == nullptr) return;
    oldResponder_ = focus->gobj();
    g_object_add_weak_pointer(G_OBJECT(oldResponder_), reinterpret_cast<gpointer*>(&oldResponder_));
}

void GtkFindBar::forgetFocus() {
    // Null means nothing was remembered or GLib has already cleared the pointer; there is then no
    // registration left to remove.
    if (oldResponder_ == nullptr) return;
    g_object_remove_weak_pointer(G_OBJECT(oldResponder_), reinterpret_cast<gpointer*>(&oldResponder_));
    oldResponder_ = nullptr;
}

// Without a remembered widget the window keeps the focus itself.
void GtkFindBar::restoreFocus() {
    if (oldResponder_ != nullptr)
        gtk_widget_grab_focus(oldResponder_);
    else if (auto* root = get_root())
        root->unset_focus();
    forgetFocus();
}

}  // namespace weft
