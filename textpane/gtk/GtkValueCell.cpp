/*
 * Puts the attribute table's name and value cells on screen with GTK widgets. The value cell owns
 * a core that holds the state: user signals call the core, and refresh copies the core's display
 * back into the widgets, with syncing_ set so that the copying is not taken for input.
 * showAttribute must point the core at an attribute before a refresh can show it. Menus work
 * through action groups named table, cell and file, which GTK looks up from the widget that opened
 * the menu towards its parents.
 */
#include "textpane/gtk/GtkValueCell.h"

#include <giomm/appinfo.h>
#include <giomm/dbusproxy.h>
#include <giomm/file.h>
#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/droptarget.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/fontchooserdialog.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/window.h>

#include "model/attributes/AttributeInfo.h"
#include "textpane/AttributeView.h"

namespace weft {

namespace {

// The attributes carry no range, so they cover the whole text. A look without a font falls back to
// HelveticaNeue.
Pango::AttrList LookAttributes(CellLook const& look) {
    Pango::AttrList list;
    if (look.style == CellLook::Style::ReadOnly) {
        auto grey = Pango::Attribute::create_attr_foreground(0x9999, 0x9999, 0x9999);
        list.insert(grey);
    }
    if (look.style == CellLook::Style::Immediate) {
        auto bold = Pango::Attribute::create_attr_weight(Pango::Weight::BOLD);
        list.insert(bold);
    }
    auto family = Pango::Attribute::create_attr_family(look.font.empty() ? "HelveticaNeue" : look.font);
    list.insert(family);
    // Pango counts font sizes in 1024ths of a point, so a size of 11 becomes 11264.
    auto size = Pango::Attribute::create_attr_size(static_cast<int>(look.size * PANGO_SCALE));
    list.insert(size);
    return list;
}

}  // namespace

GtkAttributeTableMenu::GtkAttributeTableMenu(Gtk::Widget& cell, Wanted wanted) : cell_(cell) {
    auto actions = Gio::SimpleActionGroup::create();
    useInheritedValue_ = actions->add_action("useInheritedValue", [this] {
        // The table and row are read when the item is chosen, so a cell reused for another row
        // acts on its latest one.
        if (table_ != nullptr) table_->useInheritedValue(row_);
    });
    cell_.insert_action_group("table", actions);
    // Ahead of the cell's own widgets, which take secondary clicks for their menus.
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    click->signal_pressed().connect([this, click, wanted = std::move(wanted)](int, double x, double y) {
        // Done before asking wanted, because a declined click may open the field's menu, which
        // contains this same item.
        validate();
        if (!wanted(x, y)) return;
        // Claiming the click keeps the widgets underneath from opening a menu of their own as
        // well.
        click->set_state(Gtk::EventSequenceState::CLAIMED);
        popUp(x, y);
    });
    cell_.add_controller(click);
}

GtkAttributeTableMenu::~GtkAttributeTableMenu() {
    // A popover parented by hand has to be unparented by hand before its parent widget goes.
    if (popover_) popover_->unparent();
}

void GtkAttributeTableMenu::setRow(AttributeView* table, int row) {
    table_ = table;
    row_ = row;
    validate();
}

void GtkAttributeTableMenu::validate() {
    // The table knows the item by a name ending in a colon, unlike the action's own name. Without
    // a table the item stays disabled.
    useInheritedValue_->set_enabled(table_ != nullptr &&
                                    table_->validateMenuItem("useInheritedValue:", row_));
}

// The table prefix resolves to the group installed on the cell, so the same model works in the
// cell's popover and in the field's extra menu.
Glib::RefPtr<Gio::MenuModel> GtkAttributeTableMenu::Items() {
    auto menu = Gio::Menu::create();
    menu->append("Use Inherited Value", "table.useInheritedValue");
    return menu;
}

void GtkAttributeTableMenu::popUp(double x, double y) {
    validate();
    // The popover is made anew for every click, and the previous one must leave the cell before it
    // is replaced.
    if (popover_) popover_->unparent();
    popover_ = std::make_unique<Gtk::PopoverMenu>(Items());
    popover_->set_parent(cell_);
    popover_->set_has_arrow(false);
    popover_->set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    popover_->popup();
}

GtkAttributeCell::GtkAttributeCell() {
    set_xalign(0);
    set_ellipsize(Pango::EllipsizeMode::END);
}

void GtkAttributeCell::show(CellLook const& look) {
    set_text(look.text);
    Pango::AttrList attributes = LookAttributes(look);
    set_attributes(attributes);
}

GtkValueCell::GtkValueCell() : Gtk::Box(Gtk::Orientation::HORIZONTAL, 2) {
    field_.set_hexpand(true);
    field_.set_has_frame(false);
    append(field_);
    append(checkbox_);
    append(swatch_);
    append(urlButton_);
    append(menuButton_);
    // Enter commits the text; leaving the field is the other way to commit it.
    field_.signal_activate().connect([this] { core_.changeTextValue(field_.get_text()); });
    // Completions come while the user types, never while the cell shows a value.
    field_.completer().setDelegate([this](std::string const& partialWord) {
        if (syncing_ || !core_.isEditing()) return std::vector<std::string>();
        return core_.completions(field_.get_text(), partialWord);
    });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_enter().connect([this] {
        core_.textShouldBeginEditing();
        insertShortDate_->set_enabled(true);
        insertShortDateTime_->set_enabled(true);
    });
    // The date items go off whatever the core's state. The value is written only if an edit was
    // under way, and after the core has been told that the edit ends.
    focus->signal_leave().connect([this] {
        insertShortDate_->set_enabled(false);
        insertShortDateTime_->set_enabled(false);
        if (!core_.isEditing()) return;
        core_.textShouldEndEditing();
        core_.changeTextValue(field_.get_text());
    });
    field_.add_controller(focus);

    // The date inserts and the table's item join the field's own menu.
    auto cellActions = Gio::SimpleActionGroup::create();
    insertShortDate_ =
        cellActions->add_action("insertShortDate", [this] { insertDate(ValueCellView::shortDate()); });
    insertShortDateTime_ = cellActions->add_action("insertShortDateTime",
                                                   [this] { insertDate(ValueCellView::shortDateTime()); });
    // The date items start disabled, as they make sense only while the field has the focus.
    insertShortDate_->set_enabled(false);
    insertShortDateTime_->set_enabled(false);
    insert_action_group("cell", cellActions);
    auto fieldMenu = Gio::Menu::create();
    auto dates = Gio::Menu::create();
    dates->append("Insert Date", "cell.insertShortDate");
    dates->append("Insert Date and Time", "cell.insertShortDateTime");
    fieldMenu->append_section(dates);
    fieldMenu->append_section(GtkAttributeTableMenu::Items());
    field_.set_extra_menu(fieldMenu);
    checkbox_.signal_toggled().connect([this] {
        // Setting the box from refresh also emits toggled; without this check, showing a value
        // would write it back.
        if (!syncing_) core_.changeBoolean(checkbox_.get_active());
    });
    // GTK emits this signal only for the user's choice, not for set_rgba, so it needs no syncing_
    // check.
    swatch_.signal_color_set().connect([this] {
        Gdk::RGBA const rgba = swatch_.get_rgba();
        // Colour channels go from 0..1 to 16 bits, truncating: 0.5 becomes 32767. Alpha stays a
        // fraction, and refresh makes the opposite conversion.
        core_.changeColor(PColor(static_cast<uint16_t>(rgba.get_red() * 0xFFFF),
                                 static_cast<uint16_t>(rgba.get_green() * 0xFFFF),
                                 static_cast<uint16_t>(rgba.get_blue() * 0xFFFF), rgba.get_alpha()));
        refresh();
    });
    urlButton_.set_has_frame(false);
    urlButton_.signal_clicked().connect(sigc::mem_fun(*this, &GtkValueCell::clickURLButton));
    core_.menuButton().setAction([this] {
        core_.changeValue();
        refresh();
    });

    // The file button's menu, on a secondary click.
    auto actions = Gio::SimpleActionGroup::create();
    fileOpen_ = actions->add_action("open", [this] {
        if (auto path = core_.fileToOpen()) openPath(*path);
    });
    actions->add_action("browse", sigc::mem_fun(*this, &GtkValueCell::browse));
    actions->add_action("reveal", sigc::mem_fun(*this, &GtkValueCell::reveal));
    insert_action_group("file", actions);
    auto secondary = Gtk::GestureClick::create();
    secondary->set_button(3);
    secondary->signal_pressed().connect([this](int, double, double) {
        // The button serves web addresses too, and those have no file menu.
        if (!core_.display().fileMenu) return;
        auto menu = Gio::Menu::create();
        menu->append("Open", "file.open");
        menu->append("Browse...", "file.browse");
        menu->append("Show In Finder", "file.reveal");
        // The group outlives any one menu, so the item's state is brought up to date before the
        // menu shows.
        fileOpen_->set_enabled(core_.display().openEnabled);
        if (fileMenu_) fileMenu_->unparent();
        fileMenu_ = std::make_unique<Gtk::PopoverMenu>(menu);
        fileMenu_->set_parent(urlButton_);
        fileMenu_->popup();
    });
    urlButton_.add_controller(secondary);

    // Files dropped on a file attribute.
    auto drop = Gtk::DropTarget::create(GDK_TYPE_FILE_LIST, Gdk::DragAction::COPY);
    // Refusing here makes GTK reject the drag while it is still over the cell, before any data is
    // read.
    drop->signal_accept().connect(
        [this](Glib::RefPtr<Gdk::Drop> const&) { return core_.display().acceptsFiles; }, false);
    drop->signal_drop().connect(
        [this](Glib::ValueBase const& value, double, double) {
            auto* files = static_cast<GSList*>(g_value_get_boxed(value.gobj()));
            if (files == nullptr) return false;
            // Only the first file of the list is used. g_file_get_uri returns a string the caller
            // owns, so it is freed once the core has seen it.
            gchar* uri = g_file_get_uri(G_FILE(files->data));
            bool const taken = core_.performDragOperation(uri);
            g_free(uri);
            refresh();
            return taken;
        },
        false);
    add_controller(drop);
}

GtkValueCell::~GtkValueCell() {
    // The action captures this cell, so it is cleared before the cell's members are destroyed; the
    // file menu leaves its button for the same reason.
    core_.menuButton().setAction({});
    if (fileMenu_) fileMenu_->unparent();
}

void GtkValueCell::showAttribute(std::string const& attrib, Node* node, int row, AttributeView* table) {
    // The core comes first, since refresh reads the display it works out for the new attribute.
    core_.showAttribute(attrib, node, row, table);
    tableMenu_.setRow(table, row);
    refresh();
}

bool GtkValueCell::wantsTableMenu(double x, double y) {
    if (core_.isEditing()) return false;
    Gtk::Widget* hit = pick(x, y);
    // pick returns the innermost widget, which over the button may be its icon, hence the ancestor
    // test. A point over no widget belongs to the table's menu.
    return hit == nullptr || !(hit == &urlButton_ || hit->is_ancestor(urlButton_));
}

void GtkValueCell::insertDate(std::string const& date) {
    if (!core_.isEditing() || !field_.get_editable()) return;
    // A date is not the start of a value to complete.
    field_.setIsCompleting(true);
    field_.set_text(date);
    field_.setIsCompleting(false);
    // Position -1 puts the caret after the last character.
    field_.set_position(-1);
}

void GtkValueCell::refresh() {
    // The setters below can emit the signals that user input emits; handlers that check the flag
    // ignore them until it is cleared at the end.
    syncing_ = true;
    ValueCellView::Display const& d = core_.display();
    field_.set_text(d.label.text);
    Pango::AttrList attributes = LookAttributes(d.label);
    field_.set_attributes(attributes);
    field_.set_editable(d.editable);
    field_.set_visible(d.textField);
    checkbox_.set_visible(d.checkbox);
    checkbox_.set_active(d.checked);
    checkbox_.set_sensitive(d.controlsEnabled);
    swatch_.set_visible(d.swatch);
    swatch_.set_sensitive(d.controlsEnabled);
    // A height of -1 leaves the height to the widget; only the width is the core's.
    swatch_.set_size_request(static_cast<int>(d.swatchWidth), -1);
    if (d.swatch) {
        Gdk::RGBA rgba;
        // Dividing by 65535 turns a full 16-bit channel into 1.0, the top of GTK's range.
        rgba.set_rgba(d.swatchColour.Red() / 65535.0, d.swatchColour.Green() / 65535.0,
                      d.swatchColour.Blue() / 65535.0, d.swatchColour.Alpha());
        swatch_.set_rgba(rgba);
    }
    urlButton_.set_visible(d.urlButton);
    urlButton_.set_icon_name(d.fileMenu ? "folder" : "web-browser");
    urlButton_.set_sensitive(d.urlButtonEnabled);
    urlButton_.set_size_request(static_cast<int>(d.urlButtonWidth), -1);
    menuButton_.set_visible(d.menuButton);
    syncing_ = false;
}

void GtkValueCell::edit() {
    if (core_.isEditing() || !field_.get_visible()) return;
    if (core_.attributeType() != ValueCellView::kFont) {
        field_.grab_focus();
        return;
    }
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    auto* dialog = new Gtk::FontChooserDialog("Font", *window);
    // A Pango font description ends in a size, while the attribute holds only a family: Georgia is
    // offered as Georgia 11. The size chosen is ignored, and just the family goes back to the
    // core.
    dialog->set_font(core_.attributeValue() + " 11");
    dialog->signal_response().connect([this, dialog](int response) {
        if (response == Gtk::ResponseType::OK) {
            Pango::FontDescription const font = dialog->get_font_desc();
            core_.changeFont(font.get_family());
        }
        delete dialog;
    });
    dialog->show();
}

// The button has two jobs, told apart by fileMenu. For a web address it launches the browser, or
// does nothing if the core offers no address; for a file it opens the file, or asks for one when
// there is none to open.
void GtkValueCell::clickURLButton() {
    if (!core_.display().fileMenu) {
        // Only web addresses leave the program.
        if (auto url = core_.webAddress()) {
            try {
                Gio::AppInfo::launch_default_for_uri(*url);
            } catch (Glib::Error const& error) {
                g_warning("Cannot open %s: %s", url->c_str(), error.what());
            }
        }
        return;
    }
    if (auto path = core_.fileToOpen())
        openPath(*path);
    else
        browse();
}

void GtkValueCell::openPath(std::string const& path) {
    try {
        Gio::AppInfo::launch_default_for_uri(Gio::File::create_for_path(path)->get_uri());
    } catch (Glib::Error const& error) {
        g_warning("Cannot open %s: %s", path.c_str(), error.what());
    }
}

void GtkValueCell::browse() {
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    // A native chooser is not kept alive by any window, so the member holds it until the response,
    // whether accepted or cancelled.
    chooser_ = Gtk::FileChooserNative::create("Browse", *window, Gtk::FileChooser::Action::OPEN);
    chooser_->signal_response().connect([this](int response) {
        if (response == Gtk::ResponseType::ACCEPT) {
            if (auto file = chooser_->get_file()) core_.browsedFile(file->get_path());
            refresh();
        }
        chooser_.reset();
    });
    chooser_->show();
}

void GtkValueCell::reveal() {
    auto path = core_.fileToOpen();
    if (!path) return;
    // The desktop's file manager shows the file selected.
    try {
        auto manager = Gio::DBus::Proxy::create_for_bus_sync(
            Gio::DBus::BusType::SESSION, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
            "org.freedesktop.FileManager1");
        // ShowItems accepts several addresses, so the single file travels as a list of one.
        std::vector<Glib::ustring> const uris{Gio::File::create_for_path(*path)->get_uri()};
        auto args =
            Glib::VariantContainerBase::create_tuple({Glib::Variant<std::vector<Glib::ustring>>::create(uris),
                                                      Glib::Variant<Glib::ustring>::create("")});
        // Sent without a callback, so the interface does not wait for the file manager's reply.
        manager->call("ShowItems", args);
    } catch (Glib::Error const& error) {
        g_warning("Cannot show %s: %s", path->c_str(), error.what());
    }
}

}  // namespace weft
