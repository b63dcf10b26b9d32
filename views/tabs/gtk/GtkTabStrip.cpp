/*
 * Connects a GTK drawing area to a tab strip that it holds only weakly. Sizes and pointer events
 * flow to the strip and its tabs, and the strip's display requests come back through needsDisplay,
 * which adjusts the height and queues a redraw. The pressed tab is remembered until release and
 * the hovered one until the pointer moves off it, both weakly, so a closed tab simply drops out.
 * Before attach, or once the strip has gone, the handlers do nothing.
 */
#include "views/tabs/gtk/GtkTabStrip.h"

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/gesturedrag.h>

#include <cmath>
#include <string>

#include "foundation/graphics/DC.h"
#include "views/tabs/CorvelTab.h"
#include "views/tabs/CorvelView.h"
#include "views/tabs/TabDrawing.h"

namespace weft {

namespace {

constexpr char kActionGroup[] = "tab";

// The enum's number makes the name: an item with value 3 is "item-3" here and "tab.item-3" in the
// menu model.
std::string ActionName(CorvelTab::MenuItem item) {
    return "item-" + std::to_string(static_cast<int>(item));
}

}  // namespace

GtkTabStrip::GtkTabStrip() {
    set_draw_func(sigc::mem_fun(*this, &GtkTabStrip::draw));
    signal_resize().connect([this](int width, int height) {
        if (auto strip = strip_.lock()) strip->SetSize(width, height);
    });

    auto drag = Gtk::GestureDrag::create();
    drag->set_button(GDK_BUTTON_PRIMARY);
    drag->signal_drag_begin().connect(sigc::mem_fun(*this, &GtkTabStrip::pressed));
    drag->signal_drag_update().connect(sigc::mem_fun(*this, &GtkTabStrip::dragged));
    drag->signal_drag_end().connect(sigc::mem_fun(*this, &GtkTabStrip::released));
    add_controller(drag);

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect(sigc::mem_fun(*this, &GtkTabStrip::entered));
    motion->signal_motion().connect(sigc::mem_fun(*this, &GtkTabStrip::hovered));
    motion->signal_leave().connect(sigc::mem_fun(*this, &GtkTabStrip::left));
    add_controller(motion);

    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->signal_pressed().connect([this](int, double x, double y) { showMenu(x, y); });
    add_controller(click);
    // A popover parented by hand must also be unparented by hand, which the destructor does.
    menu_.set_parent(*this);
    menu_.set_has_arrow(false);
}

GtkTabStrip::~GtkTabStrip() {
    // The handler captures this widget, and the strip may live longer, so it is replaced with an
    // empty one.
    if (auto strip = strip_.lock()) strip->SetNeedsDisplayHandler({});
    menu_.unparent();
}

void GtkTabStrip::attach(std::shared_ptr<CorvelView> const& strip) {
    strip_ = strip;
    strip->SetNeedsDisplayHandler([this] { needsDisplay(); });
    needsDisplay();
}

void GtkTabStrip::needsDisplay() {
    auto strip = strip_.lock();
    if (strip == nullptr) return;
    // Widget heights are whole numbers, so 23.6 becomes 24. The comparison keeps a plain redraw
    // from asking for a new layout.
    int const height = static_cast<int>(std::lround(strip->heightConstant()));
    if (get_content_height() != height) set_content_height(height);
    queue_draw();
}

void GtkTabStrip::draw(Cairo::RefPtr<Cairo::Context> const& cr, int, int) {
    auto strip = strip_.lock();
    if (strip == nullptr) return;
    QuartzDC dc(cr->cobj());
    TabDrawing::DrawStrip(*strip, &dc);
}

// The strip's hit test gives a bare pointer; the matching entry in its tab list supplies the
// shared ownership that the handlers need to keep the tab alive or remember it weakly.
std::shared_ptr<CorvelTab> GtkTabStrip::TabAt(SPoint const& point) const {
    auto strip = strip_.lock();
    CorvelTab const* hit = strip != nullptr ? strip->TabAt(point) : nullptr;
    if (hit == nullptr) return nullptr;
    for (auto const& tab : strip->tabs())
        if (tab.get() == hit) return tab;
    return nullptr;
}

void GtkTabStrip::pressed(double x, double y) {
    pressedAt_ = SPoint(x, y);
    auto tab = TabAt(pressedAt_);
    // A press beside the tabs stores an empty pointer, so the drag and release that follow reach
    // no tab.
    pressed_ = tab;
    if (tab != nullptr) tab->MouseDown(pressedAt_);
}

// The drag gesture reports how far the pointer is from where it went down.
void GtkTabStrip::dragged(double dx, double dy) {
    // With a press at (40, 10) and an offset of (25, 0) the tab is told (65, 10).
    if (auto tab = pressed_.lock()) tab->MouseDragged(SPoint(pressedAt_.x + dx, pressedAt_.y + dy));
}

void GtkTabStrip::released(double dx, double dy) {
    auto tab = pressed_.lock();
    // The press is forgotten before MouseUp runs, while the local pointer keeps the tab alive even
    // if the release leads to its closing.
    pressed_.reset();
    if (tab != nullptr) tab->MouseUp(SPoint(pressedAt_.x + dx, pressedAt_.y + dy));
}

void GtkTabStrip::hovered(double x, double y) {
    auto tab = TabAt(SPoint(x, y));
    auto previous = hovered_.lock();
    // This also covers moving over empty strip, where both are null. Otherwise the old tab hears
    // of the departure before the new one hears of the arrival.
    if (tab == previous) return;
    if (previous != nullptr) previous->PointerLeft();
    if (tab != nullptr) tab->PointerEntered();
    hovered_ = tab;
}

void GtkTabStrip::entered(double x, double y) {
    if (auto strip = strip_.lock()) strip->PointerEntered();
    // The tab already under the pointer is told at once, without waiting for a first movement.
    hovered(x, y);
}

void GtkTabStrip::left() {
    if (auto previous = hovered_.lock()) previous->PointerLeft();
    hovered_.reset();
    if (auto strip = strip_.lock()) strip->PointerLeft();
}

void GtkTabStrip::showMenu(double x, double y) {
    auto tab = TabAt(SPoint(x, y));
    if (tab == nullptr) return;
    auto actions = Gio::SimpleActionGroup::create();
    auto model = Gio::Menu::create();
    // The actions outlive this call, so they hold the tab weakly; choosing an item after the tab
    // has gone does nothing.
    std::weak_ptr<CorvelTab> const clicked = tab;
    for (auto const& group : CorvelTab::Menu()) {
        auto section = Gio::Menu::create();
        for (CorvelTab::MenuItem item : group) {
            auto action = actions->add_action(ActionName(item), [this, clicked, item] {
                if (auto target = clicked.lock()) target->Perform(item, clipboard_);
            });
            // Validity is settled when the menu opens and is not updated while it is showing.
            action->set_enabled(tab->ValidateMenuItem(item));
            section->append(CorvelTab::MenuTitle(item), std::string(kActionGroup) + "." + ActionName(item));
        }
        model->append_section(section);
    }
    // Inserting under the same prefix replaces the group of the previous menu, so the items act on
    // the tab clicked now.
    menu_.insert_action_group(kActionGroup, actions);
    menu_.set_menu_model(model);
    menu_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    menu_.popup();
}

}  // namespace weft
