/*
 * Shows the treemap settings in a GTK pop-over and carries values both ways between its widgets
 * and the controller's fields. refresh() copies the fields into the widgets, and the handlers
 * connected by bind() lead to edited() or picked(), which store the new value and then call the
 * matching change action. The refreshing_ flag keeps the first direction from setting off the
 * second. showFor() hangs the pop-over from the strip widget that shows the tab, and unhang()
 * takes it off again.
 */
#include "views/treemap/gtk/GtkTreemapPopover.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <mutex>
#include <vector>

#include "views/tabs/CorvelTab.h"
#include "views/tabs/gtk/GtkTabStrip.h"

namespace weft {

namespace {

std::mutex gFieldLock;
// Callers hold gFieldLock. The function object is never deleted, so it stays usable while statics
// are destroyed at exit.
GtkTreemapPopover::FieldMaker& Maker() {
    static auto* maker = new GtkTreemapPopover::FieldMaker();
    return *maker;
}

std::unique_ptr<Gtk::Entry> MakeField(Hypertext* document) {
    GtkTreemapPopover::FieldMaker maker;
    {
        std::lock_guard guard(gFieldLock);
        // The maker is copied under the lock and called after its release: std::mutex is not
        // recursive, so a maker that called SetFieldMaker() would otherwise lock up.
        maker = Maker();
    }
    return maker ? maker(document) : std::make_unique<Gtk::Entry>();
}

Gdk::RGBA ToRGBA(PColor const& colour) {
    // Red, green and blue run from 0 to 65535 in PColor and from 0 to 1 in Gdk; alpha passes
    // unscaled both ways.
    Gdk::RGBA rgba;
    rgba.set_rgba(colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0, colour.Alpha());
    return rgba;
}

PColor FromRGBA(Gdk::RGBA const& rgba) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 32768 and 1.0 gives 65535.5, cut to 65535.
    // Values must stay within 0 to 1 to fit the 16 bits.
    auto component = [](double value) { return static_cast<uint16_t>(value * 65535 + 0.5); };
    return PColor(component(rgba.get_red()), component(rgba.get_green()), component(rgba.get_blue()),
                  rgba.get_alpha());
}

// The strip widget showing the tab's strip, in any window.
GtkTabStrip* StripWidgetOf(CorvelTab const& tab) {
    auto strip = tab.strip();
    // Without this return, a null strip would match a strip widget that has none either.
    if (!strip) return nullptr;
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        // Depth-first walk with an explicit stack, one top-level window at a time; the first match
        // found wins.
        std::vector<Gtk::Widget*> pending{window};
        while (!pending.empty()) {
            Gtk::Widget* widget = pending.back();
            pending.pop_back();
            if (auto* found = dynamic_cast<GtkTabStrip*>(widget); found != nullptr && found->strip() == strip)
                return found;
            for (Gtk::Widget* child = widget->get_first_child(); child != nullptr;
                 child = child->get_next_sibling())
                pending.push_back(child);
        }
    }
    return nullptr;
}

}  // namespace

void GtkTreemapPopover::Install() {
    KlxTreemapPopover::InstallShellMaker(
        [](KlxTreemapPopover& controller) { return std::make_unique<GtkTreemapPopover>(controller); });
}

// Affects only fields made later, as a pop-over makes its fields once. An empty function brings
// back plain entries.
void GtkTreemapPopover::SetFieldMaker(FieldMaker maker) {
    std::lock_guard guard(gFieldLock);
    Maker() = std::move(maker);
}

GtkTreemapPopover::GtkTreemapPopover(KlxTreemapPopover& controller) : controller_(controller) {
    grid_.set_row_spacing(6);
    grid_.set_column_spacing(8);
    grid_.set_margin(10);
    popover_.set_child(grid_);
    popover_.set_position(Gtk::PositionType::BOTTOM);
    bind(start_);
    bind(end_);
    // Let go of the controller once the pop-over has gone, outside the signal's handler.
    connections_.push_back(popover_.signal_closed().connect([this] {
        std::weak_ptr<KlxTreemapPopover> controller = controller_.weak_from_this();
        Glib::signal_idle().connect_once([controller] {
            // The pop-over may have been shown again before the idle call runs, in which case the
            // controller must not be told that it closed.
            if (auto held = controller.lock(); held && held->shell() != nullptr && !held->shell()->isShown())
                held->closed();
        });
    }));
}

GtkTreemapPopover::~GtkTreemapPopover() {
    // The fields lose the focus as they go: nothing may reach this half-destroyed object.
    for (auto& connection : connections_) connection.disconnect();
    // connections_ does not include parentGoing_, which unhang() disconnects, and a popover must
    // leave its parent before it is destroyed.
    unhang();
}

void GtkTreemapPopover::makeFields() {
    Hypertext* document = controller_.fields().hypertext;
    weight_ = MakeField(document);
    colour_ = MakeField(document);
    // The border field gets no document, so its maker has no attribute names to offer.
    border_ = MakeField(nullptr);
    for (Gtk::Entry* field : {weight_.get(), colour_.get(), border_.get()}) bind(*field);
    struct Row {
        char const* label;
        Gtk::Widget* control;
    };
    Row const rows[] = {{"Size", weight_.get()},
                        {"Color", colour_.get()},
                        {"Border", border_.get()},
                        {"From", &start_},
                        {"To", &end_}};
    int row = 0;
    for (Row const& each : rows) {
        auto* label = Gtk::make_managed<Gtk::Label>(each.label);
        label->set_xalign(1);
        grid_.attach(*label, 0, row);
        each.control->set_hexpand(true);
        // Only this attach advances the row, so a label and its control share one.
        grid_.attach(*each.control, 1, row++);
    }
}

void GtkTreemapPopover::bind(Gtk::Entry& field) {
    connections_.push_back(field.signal_activate().connect([this, &field] { edited(field); }));
    auto focus = Gtk::EventControllerFocus::create();
    connections_.push_back(focus->signal_leave().connect([this, &field] { edited(field); }));
    field.add_controller(focus);
}

void GtkTreemapPopover::bind(Gtk::ColorButton& well) {
    well.set_use_alpha(true);
    connections_.push_back(well.signal_color_set().connect([this, &well] { picked(well); }));
}

void GtkTreemapPopover::edited(Gtk::Entry& field) {
    if (refreshing_) return;
    KlxTreemapPopover::Fields& fields = controller_.fields();
    std::string const typed = field.get_text();
    // Any field other than weight_ and colour_ counts as the border field.
    std::string& stored = &field == weight_.get()   ? fields.treemapExpression
                          : &field == colour_.get() ? fields.colorExpression
                                                    : fields.borderColorExpression;
    // Enter followed by a loss of focus arrives here twice; the second call finds the text already
    // stored and sends no second action.
    if (typed == stored) return;
    stored = typed;
    if (&field == weight_.get())
        controller_.changeTreemapExpression();
    else if (&field == colour_.get())
        controller_.changeColorExpression();
    else
        controller_.changeBorderColorExpression();
}

// Unlike edited(), this does not compare with the stored colour, so choosing the same one again
// still sends the action.
void GtkTreemapPopover::picked(Gtk::ColorButton& well) {
    if (refreshing_) return;
    PColor const colour = FromRGBA(well.get_rgba());
    if (&well == &start_) {
        controller_.fields().startColor = colour;
        controller_.changeStartColor();
    } else {
        controller_.fields().endColor = colour;
        controller_.changeEndColor();
    }
}

void GtkTreemapPopover::refresh() {
    // The expression fields are made on the first refresh, so their accessors return null until
    // then.
    if (!weight_) makeFields();
    refreshing_ = true;
    KlxTreemapPopover::Fields const& fields = controller_.fields();
    weight_->set_text(fields.treemapExpression);
    colour_->set_text(fields.colorExpression);
    border_->set_text(fields.borderColorExpression);
    start_.set_rgba(ToRGBA(fields.startColor));
    end_.set_rgba(ToRGBA(fields.endColor));
    refreshing_ = false;
}

void GtkTreemapPopover::showFor(CorvelTab& tab) {
    GtkTabStrip* strip = StripWidgetOf(tab);
    if (strip == nullptr) return;
    // GTK accepts a new parent only for a widget that has none, so the old strip is left first,
    // along with its destroy handler.
    unhang();
    popover_.set_parent(*strip);
    parentGoing_ = strip->signal_destroy().connect([this] { unhang(); });
    SRect const frame = tab.Frame();
    // GTK reads this rectangle in the parent's coordinates, so the tab's frame has to be relative
    // to the strip. The casts drop fractions: 10.7 becomes 10.
    popover_.set_pointing_to(Gdk::Rectangle(static_cast<int>(frame.Left()), static_cast<int>(frame.Top()),
                                            static_cast<int>(frame.Width()),
                                            static_cast<int>(frame.Height())));
    popover_.popup();
}

// Can be called repeatedly or before the first showFor(): an empty connection and a missing parent
// are both accepted.
void GtkTreemapPopover::unhang() {
    parentGoing_.disconnect();
    if (popover_.get_parent() != nullptr) popover_.unparent();
}

}  // namespace weft
