/*
 * Puts a GTK entry behind the ColumnField interface, so that an outline cell can show and edit its
 * text. Install registers a maker that creates a field and places its entry in the row's widget.
 * Colour and font are kept as CSS fragments, and a change to either reloads the entry's own style
 * sheet. Keys and Return go to the cell given by SetCell; without a cell they are left to GTK.
 */
#include "views/outline/gtk/GtkColumnField.h"

#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/fixed.h>
#include <gtkmm/stylecontext.h>

#include <algorithm>

#include "views/map/items/MapItemView.h"
#include "views/map/items/gtk/GtkMapItem.h"

namespace weft {

namespace {

std::string CssColour(PColor const& colour) {
    // Red, green and blue are scaled from 0..65535 to 0..1, so 65535 gives 1.0; alpha is passed on
    // as it is.
    constexpr double kFull = 65535.0;
    return Gdk::RGBA(colour.Red() / kFull, colour.Green() / kFull, colour.Blue() / kFull, colour.Alpha())
        .to_string();
}

}  // namespace

void GtkColumnField::Install() {
    ColumnView::InstallFieldMaker([](MapItemView& item) -> std::unique_ptr<ColumnField> {
        auto field = std::make_unique<GtkColumnField>();
        // If the surface is not a GtkMapItem the field is still returned, but its entry has no
        // parent, and SetFrame then sets its size without moving it.
        if (auto* widget = dynamic_cast<GtkMapItem*>(item.surface())) widget->put(field->widget(), 0, 0);
        return field;
    });
}

GtkColumnField::GtkColumnField() {
    entry_.set_has_frame(false);
    entry_.set_can_target(false);
    entry_.add_css_class("weft-column-field");
    css_ = Gtk::CssProvider::create();
    entry_.get_style_context()->add_provider(css_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    UpdateCss();
    entry_.signal_activate().connect([this] {
        if (cell_ != nullptr) cell_->Edited();
    });
    auto keys = Gtk::EventControllerKey::create();
    // Capture phase, so that Tab gets here before the entry or GTK's focus movement uses it.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) { return keyPressed(key, state); }, false);
    entry_.add_controller(keys);
    auto focus = Gtk::EventControllerFocus::create();
    // Undoes what Begin did: once focus leaves, presses pass through to the row again.
    focus->signal_leave().connect([this] { entry_.set_can_target(false); });
    entry_.add_controller(focus);
}

GtkColumnField::~GtkColumnField() {
    // The entry is a member, not owned by the container, so it must leave its parent before it is
    // destroyed.
    if (entry_.get_parent() != nullptr) entry_.unparent();
}

bool GtkColumnField::keyPressed(guint key, Gdk::ModifierType state) {
    if (cell_ == nullptr) return false;
    bool const shifted = (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK;
    // Shift+Tab may arrive as its own key symbol or as Tab with the modifier; both count as
    // Backtab.
    if (key == GDK_KEY_ISO_Left_Tab || (key == GDK_KEY_Tab && shifted)) {
        cell_->InsertBacktab();
        return true;
    }
    if (key == GDK_KEY_Tab) {
        cell_->InsertTab();
        return true;
    }
    return false;
}

void GtkColumnField::SetFrame(SRect const& frame) {
    frame_ = frame;
    // GTK reads -1 as "no size requested" and rejects anything lower, so a negative width such as
    // -3 becomes 0.
    entry_.set_size_request(static_cast<int>(std::max(0.0, frame.Width())),
                            static_cast<int>(std::max(0.0, frame.Height())));
    if (auto* fixed = dynamic_cast<Gtk::Fixed*>(entry_.get_parent()))
        fixed->move(entry_, frame.Left(), frame.Top());
}

void GtkColumnField::SetTextColor(PColor const& colour) {
    colour_ = CssColour(colour);
    UpdateCss();
}

void GtkColumnField::SetFont(SFont const& font) {
    font_ = "font-family: \"" + font.Name() + "\"; font-size: " + std::to_string(font.GetSize()) + "px;";
    UpdateCss();
}

void GtkColumnField::UpdateCss() {
    // Loading replaces the provider's whole sheet, so both fragments are written each time. Until
    // SetFont is called the font fragment is empty and adds no rule.
    css_->load_from_data(
        "entry.weft-column-field { background: none; box-shadow: none; min-height: 0; "
        "padding: 0; color: " +
        colour_ + "; " + font_ + " }");
}

void GtkColumnField::Begin() {
    entry_.set_can_target(true);
    entry_.grab_focus();
}

void GtkColumnField::Removed() {
    if (entry_.get_parent() != nullptr) entry_.unparent();
}

}  // namespace weft
