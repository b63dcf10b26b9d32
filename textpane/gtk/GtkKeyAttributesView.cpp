/*
 * Shows the key-attributes table as a GTK widget and relays input between it and the core. Keys,
 * drags and drops become calls on the core, which answers through the shell and frame that the
 * constructor hands it; the two buttons talk to the helper instead, once setHelper() has connected
 * them. A drag carries a row's text, and the drop reads it back asynchronously before the core
 * decides. The dragging_ flag links the two ends, so that a row moved within this table can be
 * told from one brought from elsewhere.
 */
#include "textpane/gtk/GtkKeyAttributesView.h"

#include <gdkmm/contentprovider.h>
#include <giomm/inputstream.h>
#include <gtkmm/dragsource.h>
#include <gtkmm/droptargetasync.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/settings.h>

#include "textpane/gtk/GtkValueCell.h"

namespace weft {

namespace {

// The name cell remembers its row for its drag and the table's menu.
class NameCell : public GtkAttributeCell {
public:
    // Stays -1 until nameCellBound() gives the cell a row. The drag and drop handlers read it when
    // they run, so a cell bound again to another row acts for the new one.
    int row = -1;
    GtkAttributeTableMenu menu{*this, [](double, double) { return true; }};
};

// One maker serves every table. As a local static it is made at the first call, so InstallPicker()
// may run even during static initialisation.
GtkKeyAttributesView::PickerMaker& InstalledPicker() {
    static GtkKeyAttributesView::PickerMaker maker;
    return maker;
}

}  // namespace

void GtkKeyAttributesView::InstallPicker(PickerMaker maker) {
    InstalledPicker() = std::move(maker);
}

// Bases are initialised before members, so the base still gets a valid *core; the move into core_
// empties the parameter only afterwards.
GtkKeyAttributesView::GtkKeyAttributesView(std::shared_ptr<KeyAttributesView> core)
    : Gtk::Box(Gtk::Orientation::VERTICAL), GtkAttributeColumns(*core), core_(std::move(core)) {
    picker_.set_icon_name("list-add-symbolic");
    picker_.set_has_frame(false);
    picker_.set_tooltip_text("Add key attributes");
    disclosure_.set_icon_name("pan-down-symbolic");
    disclosure_.set_has_frame(false);
    // No rows yet: the table fades in with them.
    scroll_.set_opacity(0);
    buttons_.append(disclosure_);
    buttons_.append(picker_);
    append(buttons_);
    scroll_.set_child(table());
    scroll_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    append(scroll_);
    table().set_show_column_separators(false);
    auto keys = Gtk::EventControllerKey::create();
    // Capture lets the table see these keys before the focused cell does, hence the checks under
    // Return and Delete that hand them back to a value being edited.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            bool const alt = (state & Gdk::ModifierType::ALT_MASK) == Gdk::ModifierType::ALT_MASK;
            switch (key) {
                case GDK_KEY_Tab:
                    return core_->keyDown(U'\t', alt);
                case GDK_KEY_Return:
                case GDK_KEY_KP_Enter:
                    // A value being edited takes its own Return.
                    if (auto* cell = valueCell(core_->selectedRow());
                        cell != nullptr && cell->core().isEditing())
                        return false;
                    return core_->keyDown(U'\r', alt);
                case GDK_KEY_Delete:
                case GDK_KEY_BackSpace:
                    if (auto* cell = valueCell(core_->selectedRow());
                        cell != nullptr && cell->core().isEditing())
                        return false;
                    // Both deletion keys reach the core as character 127.
                    return core_->keyDown(127, alt);
                default:
                    return false;
            }
        },
        false);
    table().add_controller(keys);
    // The core calls back through these raw pointers, so they are set once the widgets above are
    // in place and cleared in the destructor.
    core_->setShell(this);
    core_->setFrame(this);
}

GtkKeyAttributesView::~GtkKeyAttributesView() {
    // A helper that outlives the widget must not fade buttons that are gone; a closed one has
    // left the table already.
    if (auto* helper = dynamic_cast<KlxTextPaneKeyAttributes*>(core_->keyAttributeHolder()))
        helper->setButtons(nullptr);
    core_->setShell(nullptr);
    core_->setFrame(nullptr);
}

// Call this once for a widget and after InstallPicker(): the picker comes from the maker installed
// at this moment, and each call connects the handlers again.
void GtkKeyAttributesView::setHelper(KlxTextPaneKeyAttributes* helper) {
    helper_ = helper;
    if (helper_ != nullptr) helper_->setButtons(this);
    if (helper_ != nullptr && InstalledPicker()) helper_->setPicker(InstalledPicker()(picker_));
    picker_.signal_clicked().connect([this] {
        if (helper_ != nullptr) helper_->pickKeyAttribute();
    });
    disclosure_.signal_toggled().connect([this] {
        if (!syncing_ && helper_ != nullptr) helper_->disclosureChanged(disclosure_.get_active());
    });
    // The desktop's setting turns the table's animations off and on.
    auto settings = Gtk::Settings::get_default();
    core_->setAnimate(settings->property_gtk_enable_animations().get_value());
    // track_object() drops the handler when the widget goes, since the desktop's settings object
    // outlives it.
    settings->property_gtk_enable_animations().signal_changed().connect(sigc::track_object(
        [this, settings] { core_->setAnimate(settings->property_gtk_enable_animations().get_value()); },
        *this));
}

GtkAttributeCell* GtkKeyAttributesView::makeNameCell() {
    auto* cell = Gtk::make_managed<NameCell>();
    auto drag = Gtk::DragSource::create();
    drag->set_actions(Gdk::DragAction::COPY | Gdk::DragAction::MOVE);
    drag->signal_prepare().connect(
        [cell](double, double) {
            std::string const text = KeyAttributesView::pasteboardWriterForRow(cell->row);
            return Gdk::ContentProvider::create(KeyAttributesView::keyAttributeDragFlavor(),
                                                Glib::Bytes::create(text.data(), text.size()));
        },
        false);
    drag->signal_drag_begin().connect([this](Glib::RefPtr<Gdk::Drag> const&) { dragging_ = true; });
    drag->signal_drag_end().connect([this](Glib::RefPtr<Gdk::Drag> const&, bool) { dragging_ = false; });
    cell->add_controller(drag);
    acceptRowDrops(*cell, [cell] { return cell->row; });
    return cell;
}

void GtkKeyAttributesView::nameCellBound(GtkAttributeCell& cell, int row) {
    // Throws std::bad_cast for a cell that makeNameCell() did not make.
    auto& name = dynamic_cast<NameCell&>(cell);
    name.row = row;
    name.menu.setRow(core_.get(), row);
}

void GtkKeyAttributesView::acceptRowDrops(Gtk::Widget& cell, std::function<int()> row) {
    auto drop = Gtk::DropTargetAsync::create(
        Gdk::ContentFormats::create(KeyAttributesView::keyAttributeDragFlavor()), Gdk::DragAction::COPY);
    drop->signal_drop().connect(
        [this, &cell, row](Glib::RefPtr<Gdk::Drop> const& drop, double, double y) {
            // For a cell 24 pixels high on row 3, y = 5 gives 3, above the row, and y = 12 gives
            // 4, below it.
            int const destination = y < cell.get_height() / 2.0 ? row() : row() + 1;
            // get_drag() is null for a drag from another application, and dragging_ is false for
            // one begun in another table, so both must hold. The answer is taken now because the
            // drag's end may clear dragging_ before the read completes.
            bool const fromHere = dragging_ && drop->get_drag();
            drop->read_async({KeyAttributesView::keyAttributeDragFlavor()}, G_PRIORITY_DEFAULT,
                             [this, drop, destination, fromHere](Glib::RefPtr<Gio::AsyncResult>& result) {
                                 Glib::ustring type;
                                 bool taken = false;
                                 try {
                                     auto stream = drop->read_finish(result, type);
                                     auto bytes = stream->read_bytes(64, Glib::RefPtr<Gio::Cancellable>());
                                     gsize size = 0;
                                     auto const* data = static_cast<char const*>(bytes->get_data(size));
                                     taken =
                                         core_->acceptDrop(std::string(data, size), fromHere, destination);
                                 } catch (Glib::Error const& error) {
                                     g_warning("A dropped row could not be read: %s", error.what());
                                 }
                                 // GTK waits for finish() on every path. Action 0 tells the source
                                 // that nothing was taken, whether the core refused the row or the
                                 // read failed.
                                 drop->finish(taken ? Gdk::DragAction::COPY : Gdk::DragAction(0));
                             });
            // True promises that finish() will follow; the data has not arrived yet.
            return true;
        },
        false);
    cell.add_controller(drop);
}

void GtkKeyAttributesView::setButtonsAlpha(double alpha) {
    // Only the opacity changes: a button at 0 keeps its place in the layout and still takes
    // clicks.
    picker_.set_opacity(alpha);
    disclosure_.set_opacity(alpha);
}

void GtkKeyAttributesView::setDisclosure(bool on, bool enabled) {
    // set_active() emits toggled when the state changes; the flag keeps the handler from reporting
    // this change to the helper as the user's.
    syncing_ = true;
    disclosure_.set_active(on);
    disclosure_.set_sensitive(enabled);
    syncing_ = false;
}

}  // namespace weft
