/*
 * Builds a pop-over around a shared column editor core and carries text both ways between the two.
 * The constructor obtains the attribute field from an installed maker or builds a completing
 * entry, then wires Return, Delete and Escape so that each ends in popdown. showBeneath copies the
 * core's values into the fields; the closed signal hands the fields' text back.
 */
#include "views/outline/gtk/GtkColumnEditor.h"

#include <gtkmm/entrycompletion.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/liststore.h>

#include <mutex>
#include <string>

namespace weft {

namespace {

// Guards the maker below, which InstallAttributeFieldMaker replaces and each constructor copies.
std::mutex gMakerLock;
GtkColumnEditor::AttributeFieldMaker& Maker() {
    // Allocated once and never deleted, so no static destructor can take it away from an editor
    // made late in the program's exit.
    static auto* maker = new GtkColumnEditor::AttributeFieldMaker();
    return *maker;
}

struct NameColumns : Gtk::TreeModel::ColumnRecord {
    NameColumns() { add(name); }
    Gtk::TreeModelColumn<Glib::ustring> name;
};

// An entry whose completions are the document's attribute names that begin with its text.
std::unique_ptr<Gtk::Entry> CompletingEntry(ColumnEditor& editor) {
    auto entry = std::make_unique<Gtk::Entry>();
    static NameColumns const columns;
    auto store = Gtk::ListStore::create(columns);
    auto completion = Gtk::EntryCompletion::create();
    completion->set_model(store);
    completion->set_text_column(columns.name);
    // Accepts every row, because the store already holds just the names the core offered for the
    // current text.
    completion->set_match_func(
        [](Glib::ustring const&, Gtk::TreeModel::const_iterator const&) { return true; });
    entry->set_completion(completion);
    Gtk::Entry* field = entry.get();
    // The handler keeps the store alive but holds the core by plain reference, so the core must
    // outlive the entry. The member order in the class sees to that: editor_ is destroyed after
    // attribute_.
    entry->signal_changed().connect([field, store, &editor] {
        int preselected = -1;
        store->clear();
        for (std::string const& name : editor.completions(field->get_text(), preselected))
            (*store->append())[columns.name] = name;
    });
    return entry;
}

}  // namespace

void GtkColumnEditor::InstallAttributeFieldMaker(AttributeFieldMaker maker) {
    std::lock_guard guard(gMakerLock);
    Maker() = std::move(maker);
}

GtkColumnEditor::GtkColumnEditor(std::shared_ptr<ColumnEditor> editor) : editor_(std::move(editor)) {
    AttributeFieldMaker maker;
    {
        // The maker is copied under the lock and called after it is released, so a maker that
        // itself installs another one does not deadlock.
        std::lock_guard guard(gMakerLock);
        maker = Maker();
    }
    attribute_ = maker ? maker(*editor_) : CompletingEntry(*editor_);
    formatLabel_.set_text(editor_->FormatLabel());
    grid_.set_row_spacing(4);
    grid_.set_column_spacing(6);
    grid_.attach(attributeLabel_, 0, 0);
    grid_.attach(*attribute_, 1, 0);
    grid_.attach(widthLabel_, 0, 1);
    grid_.attach(width_, 1, 1);
    grid_.attach(formatLabel_, 0, 2);
    grid_.attach(format_, 1, 2);
    grid_.attach(delete_, 1, 3);
    set_child(grid_);
    for (Gtk::Entry* field : {attribute_.get(), &width_, &format_})
        field->signal_activate().connect([this] { popdown(); });
    delete_.signal_clicked().connect([this] {
        editor_->deleteColumn();
        popdown();
    });
    auto keys = Gtk::EventControllerKey::create();
    // In the capture phase the pop-over sees Escape before the focused entry does.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape) return false;
            cancel();
            return true;
        },
        false);
    add_controller(keys);
    signal_closed().connect([this] {
        // However the pop-over came to close, one object reports at most once.
        if (reported_) return;
        reported_ = true;
        editor_->popoverWillClose(attribute_->get_text(), width_.get_text(), format_.get_text());
    });
}

GtkColumnEditor::~GtkColumnEditor() {
    // A pop-over attached with set_parent must be detached by hand before it is destroyed.
    if (get_parent() != nullptr) unparent();
}

void GtkColumnEditor::showBeneath(SRect const& rect) {
    // Setting the text fires the changed signal when it differs, so the default entry's
    // completions are filled before the pop-over shows.
    attribute_->set_text(editor_->attribute);
    width_.set_text(std::to_string(editor_->width));
    format_.set_text(editor_->format);
    set_pointing_to(Gdk::Rectangle(static_cast<int>(rect.Left()), static_cast<int>(rect.Top()),
                                   static_cast<int>(rect.Width()), static_cast<int>(rect.Height())));
    set_position(Gtk::PositionType::BOTTOM);
    if (!get_visible()) popup();
}

void GtkColumnEditor::cancel() {
    editor_->cancel();
    popdown();
}

}  // namespace weft
