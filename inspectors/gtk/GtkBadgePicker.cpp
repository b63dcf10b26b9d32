/*
 * Shows a pop-over beside a widget, in which the user picks a badge for a set of notes. Opening it
 * hands the notes to the picker model, rebuilds the family buttons and the badge grid from that
 * model, then pops up. A family button swaps the grid's contents, and activating a cell passes its
 * position back to the model. Images load on a queue, and each one that arrives redraws the cell
 * at its position. The object refers to itself from opening until just after closing, so a
 * shared_ptr must own it.
 */
#include "inspectors/gtk/GtkBadgePicker.h"

#include <glibmm/main.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/listitem.h>
#include <gtkmm/signallistitemfactory.h>

#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {
constexpr int kCell = 32;
}  // namespace

GtkBadgePicker::GtkBadgePicker()
    : cells_(Gio::ListStore<Gtk::StringObject>::create()), selection_(Gtk::SingleSelection::create(cells_)) {
    bar_.add_css_class("linked");
    bar_.set_halign(Gtk::Align::CENTER);
    // Without this the selection model would pick an item by itself, marking a badge even when the
    // picker has no selected index.
    selection_->set_autoselect(false);
    selection_->set_can_unselect(true);
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect([](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* area = Gtk::make_managed<Gtk::DrawingArea>();
        area->set_content_width(kCell);
        area->set_content_height(kCell);
        item->set_child(*area);
    });
    // Cells are recycled as the grid scrolls, so everything that depends on the position is set
    // here and not in setup.
    factory->signal_bind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* area = dynamic_cast<Gtk::DrawingArea*>(item->get_child());
        guint const position = item->get_position();
        auto const& items = picker_.iconItems();
        if (area == nullptr || position >= items.size()) return;
        // Weak, so that a cell still waiting to be recycled does not keep a model alive after its
        // family has been replaced.
        std::weak_ptr<BadgePickerModel> model = items[position];
        area->set_tooltip_text(items[position]->name());
        area->set_draw_func([model](Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
            auto shown = model.lock();
            if (shown == nullptr) return;
            if (shown->image() == nullptr) {
                if (shown->name() != "none") return;
                // "none": a slashed box.
                cr->set_source_rgb(0.5, 0.5, 0.5);
                cr->rectangle(4, 4, width - 8, height - 8);
                cr->move_to(4, height - 4);
                cr->line_to(width - 4, 4);
                cr->stroke();
                return;
            }
            cairo_surface_t* image = shown->image();
            double const w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
            // Fits the whole image in the cell and keeps its proportions; the lower bound of 1
            // avoids dividing by zero. In a 32 by 32 cell, a 64 by 32 image gets scale 0.5 and
            // offsets of 0 and 16. Those are in image units, so it sits 8 pixels down.
            double const scale = std::min(width / std::max(w, 1.0), height / std::max(h, 1.0));
            cr->scale(scale, scale);
            cairo_set_source_surface(cr->cobj(), image, (width / scale - w) / 2, (height / scale - h) / 2);
            cr->paint();
        });
        bound_[position] = area;
    });
    factory->signal_unbind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        bound_.erase(item->get_position());
    });
    grid_.set_model(selection_);
    grid_.set_factory(factory);
    grid_.set_max_columns(8);
    // GTK then also moves the selection as the pointer hovers, which is why a choice is taken from
    // activation and not from a change of selection.
    grid_.set_single_click_activate(true);
    // Only the user's choice writes: marking the current badge goes through showBadges.
    grid_.signal_activate().connect([this](guint position) {
        picker_.choose(static_cast<int>(position));
        showing_ = true;
        selection_->set_selected(position);
        showing_ = false;
    });
    scroller_.set_child(grid_);
    scroller_.set_min_content_height(4 * (kCell + 12));
    scroller_.set_min_content_width(8 * (kCell + 12));
    content_.append(bar_);
    content_.append(scroller_);
    popover_.set_child(content_);
    popover_.set_position(Gtk::PositionType::RIGHT);
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            if (key == GDK_KEY_Escape) {
                picker_.cancel();
                popover_.popdown();
                return true;
            }
            if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter) {
                popover_.popdown();
                return true;
            }
            return false;
        },
        false);
    popover_.add_controller(keys);
    // Let go once closed, after the signal has returned.
    popover_.signal_closed().connect([this] {
        // Moving the reference out empties the member at once, so opening again before the idle
        // callback runs stores a new one that this callback does not touch.
        Glib::signal_idle().connect_once([kept = std::move(keptWhileShown_)] {});
    });
}

// A popover must be taken off its parent before it is destroyed.
GtkBadgePicker::~GtkBadgePicker() {
    unhang();
}

void GtkBadgePicker::forIn(NodeVector const& notes, Gtk::Widget& anchor,
                           std::shared_ptr<platform::UndoManager> const& undo) {
    // Reopening on the same anchor keeps the parent and its destroy connection; a new anchor needs
    // both replaced.
    if (popover_.get_parent() != &anchor) {
        unhang();
        popover_.set_parent(anchor);
        parentGoing_ = anchor.signal_destroy().connect([this] { unhang(); });
    }
    // The model comes first, because the two calls after it read its families and badges.
    picker_.forIn(notes, undo);
    showFamilies();
    showBadges();
    // Throws if no shared_ptr owns this object. From here the pop-over survives its caller letting
    // go.
    keptWhileShown_ = shared_from_this();
    if (!popover_.get_visible()) popover_.popup();
}

void GtkBadgePicker::forIn(NodeVector const& notes, MapItemView& item) {
    auto* widget = dynamic_cast<Gtk::Widget*>(item.surface());
    // An item whose surface is not a GTK widget has nothing to hang the pop-over on. An item
    // without a map still opens, with a null undo manager.
    if (widget == nullptr) return;
    auto map = item.mapView();
    forIn(notes, *widget, map != nullptr ? map->undoManager() : nullptr);
}

void GtkBadgePicker::showFamilies() {
    for (auto const& button : families_) bar_.remove(*button);
    families_.clear();
    for (int family = 0; family < picker_.familyCount(); ++family) {
        auto button = std::make_unique<Gtk::ToggleButton>(picker_.familyNames()[static_cast<std::size_t>(family)]);
        // The first button leads the group, so that only one family can be active at a time.
        if (family > 0) button->set_group(*families_.front());
        // Set before the handler is connected, so that showing the current family does not count
        // as choosing it.
        button->set_active(family == picker_.shownFamily());
        button->signal_toggled().connect([this, family, shown = button.get()] {
            // A switch toggles two buttons, the one going off and the one coming on; only the
            // latter chooses.
            if (showing_ || !shown->get_active()) return;
            picker_.chooseBadgeFamily(family);
            showBadges();
        });
        bar_.append(*button);
        families_.push_back(std::move(button));
    }
}

void GtkBadgePicker::showBadges() {
    showing_ = true;
    // The positions belong to the old cells, so they are forgotten before the splice brings in new
    // ones.
    bound_.clear();
    std::vector<Glib::RefPtr<Gtk::StringObject>> names;
    for (auto const& model : picker_.iconItems()) names.push_back(Gtk::StringObject::create(model->name()));
    cells_->splice(0, cells_->get_n_items(), names);
    int const marked = picker_.selectedIndex();
    // A negative index means that no badge is marked, which the selection model expresses as the
    // invalid position.
    selection_->set_selected(marked < 0 ? GTK_INVALID_LIST_POSITION : static_cast<guint>(marked));
    showing_ = false;
    // A load can finish after the picker has gone. The callback holds only a weak pointer to
    // self_, which dies with the picker, and then does nothing.
    std::weak_ptr<GtkBadgePicker*> weak = self_;
    auto const& items = picker_.iconItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->loadImageAsynchronously(BadgeImageQueue(), [weak, i] {
            auto alive = weak.lock();
            if (alive == nullptr) return;
            // Cells scrolled out of view are not in the map and need no redraw. A late load from
            // an earlier family merely redraws the cell now at that position, which draws its own
            // model.
            auto found = (*alive)->bound_.find(static_cast<guint>(i));
            if (found != (*alive)->bound_.end()) found->second->queue_draw();
        });
}

// Can be called repeatedly: disconnecting an empty connection does nothing, and the parent is
// checked first.
void GtkBadgePicker::unhang() {
    parentGoing_.disconnect();
    if (popover_.get_parent() != nullptr) popover_.unparent();
}

}  // namespace weft
