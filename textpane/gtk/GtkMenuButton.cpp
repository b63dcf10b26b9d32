/*
 * Shows a button that starts transparent and turns its core's items into a popover menu. Pointer
 * enter and leave go to the core, which sets the opacity through the revealer it was given. A
 * chosen entry goes back to the core by its title. The core is held by reference, so it must
 * outlive the button.
 */
#include "textpane/gtk/GtkMenuButton.h"

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/eventcontrollermotion.h>

namespace weft {

GtkMenuButton::GtkMenuButton(MenuButton& core) : core_(core) {
    set_icon_name("pan-down-symbolic");
    set_has_frame(false);
    set_opacity(0.0);
    core_.setRevealer([this](double alpha) { set_opacity(alpha); });
    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) { core_.reveal(true); });
    motion->signal_leave().connect([this] { core_.reveal(false); });
    add_controller(motion);
    signal_clicked().connect(sigc::mem_fun(*this, &GtkMenuButton::popUp));
}

GtkMenuButton::~GtkMenuButton() {
    // The revealer captures this button, so the core must let go of it first.
    core_.setRevealer({});
    if (popover_) popover_->unparent();
}

void GtkMenuButton::popUp() {
    auto menu = Gio::Menu::create();
    auto section = Gio::Menu::create();
    auto candidates = Gio::Menu::create();
    auto group = Gio::SimpleActionGroup::create();
    int index = 0;
    for (MenuButton::Item const& item : core_.menu()) {
        // Separators are dropped because the two menu sections already part the entries. A Reset,
        // a Separator and two values give item0 in the first section, and item1 and item2 in the
        // second.
        if (item.kind == MenuButton::Kind::Separator) continue;
        std::string const name = "item" + std::to_string(index++);
        std::string const title = item.title;
        bool const reset = item.kind == MenuButton::Kind::Reset;
        if (reset) {
            group->add_action(name, [this, title] { core_.resetMenu(title); });
            section->append(title, "values." + name);
        } else {
            // A ticked item is a stateful action whose state shows the tick.
            auto action = Gio::SimpleAction::create_bool(name, item.checked);
            action->signal_activate().connect(
                [this, title](Glib::VariantBase const&) { core_.menuChoice(title); });
            group->add_action(action);
            candidates->append(title, "values." + name);
        }
    }
    menu->append_section(section);
    menu->append_section(candidates);
    insert_action_group("values", group);
    // A popover attached with set_parent() must be unparented by hand before it is destroyed.
    if (popover_) popover_->unparent();
    popover_ = std::make_unique<Gtk::PopoverMenu>(menu);
    popover_->set_parent(*this);
    popover_->popup();
}

}  // namespace weft
