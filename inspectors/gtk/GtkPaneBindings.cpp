/*
 * Joins GTK widgets to plain control structs, in both directions. A user's change is written into
 * the struct by the signal handler, which then runs the owner's callback; refresh goes the other
 * way and copies the struct into the widget. GTK emits change signals from inside the setters, so
 * refreshing_ is raised during a refresh to keep those from passing for user input. The bindings
 * hold their structs by reference, so these must outlive them.
 */
#include "inspectors/gtk/GtkPaneBindings.h"

#include <gtkmm/eventcontrollerfocus.h>

#include "inspectors/ColorChoice.h"
#include "inspectors/InspectorPaneController.h"

namespace weft {

GtkTextBinding::GtkTextBinding(Gtk::Entry& entry, TextControl& control, InspectorPaneController& pane,
                               std::function<void()> commit)
    : entry_(entry), control_(control), pane_(pane), commit_(std::move(commit)) {
    entry_.signal_changed().connect([this] {
        if (refreshing_) return;
        control_.text = entry_.get_text().raw();
        edited_ = true;
    });
    entry_.signal_activate().connect([this] { this->commit(); });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_enter().connect([this] { pane_.beginEditing(control_); });
    // The callback runs before the pane hears that editing has ended. Return followed by leaving
    // the field commits once, as the first commit clears edited_.
    focus->signal_leave().connect([this] {
        this->commit();
        pane_.endEditing(control_);
    });
    entry_.add_controller(focus);
}

void GtkTextBinding::commit() {
    if (!edited_) return;
    // Cleared before the callback, so a commit that the callback sets off returns at once.
    edited_ = false;
    commit_();
}

void GtkTextBinding::refresh() {
    refreshing_ = true;
    // Text the user is editing stays, and equal text is not set again, which would disturb the
    // cursor.
    if (!control_.editing && entry_.get_text().raw() != control_.text) entry_.set_text(control_.text);
    entry_.set_sensitive(control_.enabled);
    entry_.set_visible(!control_.hidden);
    refreshing_ = false;
}

GtkCheckBinding::GtkCheckBinding(std::string const& title, CheckControl& control, std::function<void()> chosen)
    : button_(title), control_(control) {
    button_.signal_toggled().connect([this, chosen = std::move(chosen)] {
        if (refreshing_) return;
        control_.state = button_.get_active() ? CheckControl::kOn : CheckControl::kOff;
        // GTK keeps the inconsistent mark apart from the active state, so a click does not clear
        // it. A mixed box is refreshed as inactive, so its first click gives kOn.
        button_.set_inconsistent(false);
        chosen();
    });
}

void GtkCheckBinding::refresh() {
    refreshing_ = true;
    button_.set_active(control_.state == CheckControl::kOn);
    button_.set_inconsistent(control_.state == CheckControl::kMixed);
    button_.set_sensitive(control_.enabled);
    refreshing_ = false;
}

GtkSliderBinding::GtkSliderBinding(double lowest, double highest, SliderControl& control,
                                   std::function<void()> chosen)
    : control_(control) {
    scale_.set_range(lowest, highest);
    scale_.set_digits(0);
    scale_.set_draw_value(true);
    scale_.set_hexpand(true);
    scale_.signal_value_changed().connect([this, chosen = std::move(chosen)] {
        if (refreshing_) return;
        control_.value = scale_.get_value();
        chosen();
    });
}

void GtkSliderBinding::refresh() {
    refreshing_ = true;
    scale_.set_value(control_.value);
    scale_.set_sensitive(control_.enabled);
    refreshing_ = false;
}

GtkColorBinding::GtkColorBinding(ColorChoice& choice, std::function<void(bool fromWell)> chosen)
    : colour_(choice.button, [chosen] { chosen(false); }),
      modifier_(choice.modButton, [chosen] { chosen(false); }),
      well_(choice.well, [chosen] { chosen(true); }) {}

void GtkColorBinding::attachTo(Gtk::Grid& grid, int row, std::string const& title) {
    label_.set_text(title);
    label_.set_xalign(1);
    grid.attach(label_, 0, row);
    grid.attach(colour_.widget(), 1, row);
    grid.attach(modifier_.widget(), 2, row);
    grid.attach(well_.widget(), 3, row);
}

void GtkColorBinding::refresh() {
    colour_.refresh();
    modifier_.refresh();
    well_.refresh();
}

GtkPaneTab::GtkPaneTab() {
    grid_.set_row_spacing(6);
    grid_.set_column_spacing(8);
    grid_.set_margin(12);
}

void GtkPaneTab::row(std::string const& caption, Gtk::Widget& control) {
    // nextRow takes a new number at each call, so it is read once for both caption and control.
    int const at = nextRow();
    auto* label = Gtk::make_managed<Gtk::Label>(caption);
    label->set_xalign(1);
    grid_.attach(*label, 0, at);
    // Spans columns 1 to 3, the ones a colour row fills with its two pop-ups and its well.
    grid_.attach(control, 1, at, 3, 1);
}

void GtkPaneTab::row(Gtk::Widget& control) {
    grid_.attach(control, 1, nextRow(), 3, 1);
}

}  // namespace weft
