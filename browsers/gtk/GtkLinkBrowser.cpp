/*
 * Shows a note's outbound links as rows and passes the user's choices to the controller, which
 * holds the selection and the links' settings. Changes that affect the rows go through reload(),
 * which rebuilds them and ends in enableButtons(); changes to the settings alone go straight to
 * enableButtons(). Both write to widgets whose signals lead back here, so reloading_ is set
 * meanwhile and the row, style and colour handlers return early.
 */
#include "browsers/gtk/GtkLinkBrowser.h"

#include <glibmm/markup.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/label.h>
#include <libintl.h>

namespace weft {

namespace {

using Field = LinkViewController::Field;
using Style = LinkViewController::Style;
// These arrays are matched by index with each other, with field_ and with the texts in
// enableButtons(): index 2 is kTitle, "Title" and controls.title. Reordering one means reordering
// all four.
constexpr Field kFields[] = {Field::kURL, Field::kTarget, Field::kTitle, Field::kClass, Field::kGuard};
constexpr char const* kFieldNames[] = {"URL", "Target", "Title", "Class", "Guard"};
// Same order as the style_ buttons and the bits in enableButtons(): index 3 is kLinear, the button
// labelled "Straight".
constexpr Style kStyles[] = {Style::kBold, Style::kDashed, Style::kDotted, Style::kLinear};

}  // namespace

// The bindings are built on controller_.menus(), so controller_ has to stay declared ahead of them
// in the class.
GtkLinkBrowser::GtkLinkBrowser(std::weak_ptr<platform::UndoManager> undo)
    : GtkSelfOwningPopover(Gtk::PositionType::BOTTOM),
      controller_(std::move(undo)),
      linkType_(controller_.menus().linkType, [this] { controller_.linkTypeChosen(); }),
      color_(controller_.menus().color, [this] { chosenColor(false); }),
      colorModifier_(controller_.menus().colorModifier, [this] { chosenColor(false); }),
      well_(controller_.menus().well, [this] { chosenColor(true); }) {
    table_.set_selection_mode(Gtk::SelectionMode::SINGLE);
    // A single click only selects; a double click or Enter activates the row and follows its link.
    table_.set_activate_on_single_click(false);
    table_.set_size_request(320, 160);
    table_.signal_row_selected().connect([this](Gtk::ListBoxRow* row) {
        // Removing the selected row makes the list report a null row; without this check a reload
        // would overwrite the controller's selection with -1.
        if (reloading_) return;
        controller_.selectRow(row != nullptr ? row->get_index() : -1);
        enableButtons();
    });
    table_.signal_row_activated().connect([this](Gtk::ListBoxRow* row) {
        if (controller_.followLink(row->get_index()) != nullptr) popover().popdown();
    });
    for (Gtk::Button* button : {&up_, &down_, &delete_, &default_}) buttons_.append(*button);
    up_.signal_clicked().connect([this] {
        controller_.promoteLink();
        reload();
    });
    down_.signal_clicked().connect([this] {
        controller_.demoteLink();
        reload();
    });
    delete_.signal_clicked().connect([this] {
        controller_.deleteLink();
        reload();
    });
    default_.signal_clicked().connect([this] {
        controller_.useDefault();
        enableButtons();
    });
    menus_.append(linkType_.widget());
    menus_.append(color_.widget());
    menus_.append(colorModifier_.widget());
    menus_.append(well_.widget());
    auto keys = Gtk::EventControllerKey::create();
    // The key controller sits on the table alone, so Backspace typed in one of the fields edits
    // its text and deletes no link. The false argument connects ahead of the default handler,
    // where the returned value can stop the key.
    keys->signal_key_pressed().connect([this](guint key, guint, Gdk::ModifierType) { return keyPressed(key); },
                                       false);
    table_.add_controller(keys);
    for (std::size_t i = 0; i < style_.size(); ++i) {
        styles_.append(style_[i]);
        style_[i].signal_toggled().connect([this, i] {
            if (!reloading_) controller_.setStyle(kStyles[i], style_[i].get_active());
        });
    }
    fields_.set_row_spacing(4);
    fields_.set_column_spacing(6);
    for (std::size_t i = 0; i < field_.size(); ++i) {
        fields_.attach(*Gtk::make_managed<Gtk::Label>(gettext(kFieldNames[i]), Gtk::Align::END), 0,
                       static_cast<int>(i));
        fields_.attach(field_[i], 1, static_cast<int>(i));
        field_[i].set_hexpand(true);
        // A field's text goes to the controller on Enter, not on each keystroke.
        field_[i].signal_activate().connect(
            [this, i] { controller_.edited(kFields[i], field_[i].get_text()); });
    }
    box_.append(table_);
    box_.append(buttons_);
    box_.append(menus_);
    box_.append(styles_);
    box_.append(fields_);
    popover().set_child(box_);
}

GtkLinkBrowser* GtkLinkBrowser::Open(Node* note, Gtk::Widget& anchor, std::weak_ptr<platform::UndoManager> undo) {
    auto* shown = new GtkLinkBrowser(std::move(undo));
    shown->controller_.forNote(note);
    shown->reload();
    shown->showBeside(anchor);
    return shown;
}

void GtkLinkBrowser::reload() {
    reloading_ = true;
    while (Gtk::Widget* row = table_.get_first_child()) table_.remove(*row);
    // Rows are appended in the controller's order, so a row's get_index() can be handed back as
    // the controller's row number.
    for (int row = 0; row < controller_.numberOfRows(); ++row) {
        LinkViewCell const cell = controller_.cellAt(row);
        auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto* name = Gtk::make_managed<Gtk::Label>();
        // An alias is shown in italics through Pango markup, so its name is escaped first: an
        // ampersand or angle bracket in it would otherwise be parsed. The plain branch takes the
        // name as it is.
        if (cell.alias)
            name->set_markup("<i>" + Glib::Markup::escape_text(cell.name) + "</i>");
        else
            name->set_text(cell.name);
        name->set_hexpand(true);
        name->set_xalign(0);
        name->set_tooltip_text(cell.toolTip);
        line->append(*name);
        line->append(*Gtk::make_managed<Gtk::Label>(cell.anchorText));
        line->append(*Gtk::make_managed<Gtk::Label>(cell.linkType));
        table_.append(*line);
    }
    // The lookup gives null for -1 or an index past the end, which leaves no row selected.
    if (Gtk::ListBoxRow* row = table_.get_row_at_index(controller_.selectedRow())) table_.select_row(*row);
    reloading_ = false;
    enableButtons();
}

bool GtkLinkBrowser::keyPressed(guint key) {
    if (key == GDK_KEY_BackSpace) {
        controller_.deleteLink();
    } else if (key == GDK_KEY_Delete || key == GDK_KEY_KP_Delete) {
        controller_.forwardDelete();
    } else {
        // Returning false lets other keys, such as the arrows, go on to the list's own handling.
        return false;
    }
    reload();
    return true;
}

// The two colour menus pass false and the well true, which tells the controller which control to
// read. The refresh then brings the remaining controls into line with the controller.
void GtkLinkBrowser::chosenColor(bool fromWell) {
    if (reloading_) return;
    controller_.colorChosen(fromWell);
    enableButtons();
}

// Clears reloading_ on leaving, whatever it was on entry, so a caller has to finish its own
// guarded work first, as reload() does. The controller's menus are updated before the bindings
// built on them are refreshed.
void GtkLinkBrowser::enableButtons() {
    reloading_ = true;
    controller_.updateMenus();
    for (GtkPopupBinding* menu : {&linkType_, &color_, &colorModifier_}) menu->refresh();
    well_.refresh();
    LinkViewController::Controls const controls = controller_.enableButtons();
    delete_.set_sensitive(controls.deleteEnabled);
    up_.set_sensitive(controls.upEnabled);
    down_.set_sensitive(controls.downEnabled);
    default_.set_sensitive(controls.styleEnabled);
    bool const bits[] = {controls.bold, controls.dashed, controls.dotted, controls.linear};
    for (std::size_t i = 0; i < style_.size(); ++i) {
        style_[i].set_sensitive(controls.styleEnabled);
        style_[i].set_active(bits[i]);
    }
    std::string const texts[] = {controls.url, controls.target, controls.title, controls.cssClass, controls.guard};
    for (std::size_t i = 0; i < field_.size(); ++i) {
        field_[i].set_text(texts[i]);
        field_[i].set_sensitive(controls.fieldsEnabled);
    }
    reloading_ = false;
}

}  // namespace weft
