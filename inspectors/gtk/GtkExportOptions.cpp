/*
 * Builds a modal window for choosing how to export, on top of a KlxExportSheet that holds the
 * choices and carries out the result. Changes go straight into the sheet's model as they are made.
 * The buttons then tell the sheet to go ahead or to cancel, and a change of format also decides
 * which options are shown.
 */
#include "inspectors/gtk/GtkExportOptions.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/stringlist.h>

#include <array>
#include <string>

namespace weft {

namespace {

// In the same order as the names given to the format list, because the selected position indexes
// both.
constexpr std::array<char const*, 5> kKinds = {"RTF", "doc", "text", "OPML", "Scrivener"};

}  // namespace

// Takes ownership of the sheet, which the handlers below use for as long as the window exists.
GtkExportOptions::GtkExportOptions(std::unique_ptr<KlxExportSheet> sheet) : sheet_(std::move(sheet)) {
    set_title("Export");
    set_modal(true);
    set_resizable(false);
    format_.set_model(Gtk::StringList::create({"Rich text (RTF)", "Word (RTF)", "Plain text", "OPML", "Scrivener"}));
    scope_.set_model(Gtk::StringList::create({"Entire document", "Selected notes"}));
    KlxExportModel& model = sheet_->model();
    includeTitles_.set_active(model.includeTitles);
    // The range is set before the value, since a spin button clamps its value to the range it has
    // at the time.
    titleSize_.set_range(6, 144);
    titleSize_.set_increments(1, 4);
    titleSize_.set_value(model.titleSize);
    subsection_.set_range(0, 24);
    subsection_.set_increments(1, 2);
    subsection_.set_value(model.subsectionSize);

    grid_.set_row_spacing(6);
    grid_.set_column_spacing(12);
    grid_.attach(formatLabel_, 0, 0);
    grid_.attach(format_, 1, 0);
    grid_.attach(scopeLabel_, 0, 1);
    grid_.attach(scope_, 1, 1);
    grid_.attach(includeTitles_, 1, 2);
    grid_.attach(titleSizeLabel_, 0, 3);
    grid_.attach(titleSize_, 1, 3);
    grid_.attach(subsectionLabel_, 0, 4);
    grid_.attach(subsection_, 1, 4);
    buttons_.set_halign(Gtk::Align::END);
    buttons_.append(cancel_);
    buttons_.append(export_);
    content_.set_margin(18);
    content_.append(grid_);
    content_.append(buttons_);
    set_child(content_);
    set_default_widget(export_);

    // Connected after the controls have their first values, so that filling them in does not write
    // to the model.
    format_.property_selected().signal_changed().connect([this] {
        guint const chosen = format_.get_selected();
        // Position 2, "Plain text", stores "text". The check also covers no selection, whose
        // position is far beyond the array.
        if (chosen < kKinds.size()) sheet_->model().exportKind = kKinds[chosen];
        updateFormat();
    });
    // The position itself is stored: 0 for the entire document, 1 for the selected notes.
    scope_.property_selected().signal_changed().connect(
        [this] { sheet_->model().exportScope = static_cast<int>(scope_.get_selected()); });
    includeTitles_.signal_toggled().connect([this] { sheet_->model().includeTitles = includeTitles_.get_active(); });
    titleSize_.signal_value_changed().connect(
        [this] { sheet_->model().titleSize = titleSize_.get_value_as_int(); });
    subsection_.signal_value_changed().connect(
        [this] { sheet_->model().subsectionSize = subsection_.get_value_as_int(); });
    export_.signal_clicked().connect([this] {
        sheet_->closeSheet();
        close();
    });
    cancel_.signal_clicked().connect([this] {
        sheet_->cancelOperation();
        close();
    });
    // Closing the window any other way is a cancel too.
    signal_close_request().connect(
        [this] {
            sheet_->cancelOperation();
            // False lets GTK go on and close the window.
            return false;
        },
        false);
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape) return false;
            sheet_->cancelOperation();
            close();
            return true;
        },
        false);
    add_controller(keys);
    // Brings the options into line with the model's format before the window is first shown.
    updateFormat();
}

// Fades controls out instead of hiding them, so they keep their place in the grid and the window
// does not change size with the format.
void GtkExportOptions::updateFormat() {
    bool const sizes = sheet_->showsTitleSizes();
    for (Gtk::Widget* control :
         std::array<Gtk::Widget*, 4>{&titleSizeLabel_, &titleSize_, &subsectionLabel_, &subsection_})
        control->set_opacity(sizes ? 1 : 0);
    includeTitles_.set_opacity(sheet_->showsIncludeTitles() ? 1 : 0);
}

}  // namespace weft
