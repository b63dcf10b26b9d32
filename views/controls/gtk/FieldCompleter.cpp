/*
 * Follows the text around the caret of an editable field and turns it into completions. The insert
 * and delete handlers note where the caret will be, complete cuts the word ending there, asks the
 * delegate and fills the list, and activating a row makes insert replace that word. caret_ carries
 * the position from the handlers to complete, which resets it once the word is cut.
 */
#include "views/controls/gtk/FieldCompleter.h"

#include <glib.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/label.h>

namespace weft {

FieldCompleter::FieldCompleter(Gtk::Widget& field, Gtk::Editable& editable) : editable_(editable) {
    popover_.set_child(list_);
    // The list must not take the keys: the user goes on typing in the field while it shows, and
    // it goes when the field loses them.
    popover_.set_autohide(false);
    popover_.set_can_focus(false);
    popover_.set_has_arrow(false);
    popover_.set_position(Gtk::PositionType::BOTTOM);
    popover_.set_parent(field);
    // Connected to run before the default handler, while position is still the insertion point:
    // typing one character at 3 sets caret_ to 4.
    editable.signal_insert_text().connect(
        [this](Glib::ustring const& text, int* position) {
            caret_ = *position + static_cast<int>(text.length());
        },
        false);
    editable.signal_delete_text().connect([this](int start, int) { caret_ = start; }, false);
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([this] { popover_.popdown(); });
    field.add_controller(focus);
    list_.signal_row_activated().connect([this](Gtk::ListBoxRow* row) {
        std::size_t const index = static_cast<std::size_t>(row->get_index());
        if (index < offered_.size()) insert(offered_[index]);
        popover_.popdown();
    });
}

// set_parent attached the popover by hand, so it must be detached by hand while the field still
// exists.
FieldCompleter::~FieldCompleter() {
    popover_.unparent();
}

int FieldCompleter::caret() const {
    int const length = static_cast<int>(editable_.get_text().length());
    int const at = caret_ >= 0 ? caret_ : editable_.get_position();
    return at < length ? at : length;
}

// In "a + $Na" with the caret at 7 this stops at 4, the "$" counting as part of the word.
int FieldCompleter::wordStart() const {
    Glib::ustring const text = editable_.get_text();
    int start = caret();
    while (start > 0 &&
           (g_unichar_isalnum(text[start - 1]) || text[start - 1] == '_' || text[start - 1] == '$'))
        --start;
    return start;
}

void FieldCompleter::complete() {
    if (inserting_) return;
    offered_.clear();
    while (Gtk::Widget* row = list_.get_first_child()) list_.remove(*row);
    if (!delegate_) return;
    int const start = wordStart();
    std::string const partial = editable_.get_chars(start, caret());
    // Set before the delegate is asked, since a delegate may read it through textBeforeWord.
    before_ = editable_.get_chars(0, start);
    caret_ = -1;
    offered_ = delegate_(partial);
    if (offered_.empty()) {
        popover_.popdown();
        return;
    }
    for (std::string const& completion : offered_) list_.append(*Gtk::make_managed<Gtk::Label>(completion));
    if (popover_.get_parent() != nullptr && popover_.get_parent()->get_realized()) popover_.popup();
}

void FieldCompleter::insert(std::string const& completion) {
    // Both edits below change the text; the flag keeps complete from clearing offered_, which the
    // completion may refer to.
    inserting_ = true;
    caret_ = -1;
    int const start = wordStart();
    editable_.delete_text(start, caret());
    int position = start;
    editable_.insert_text(completion, static_cast<int>(completion.size()), position);
    editable_.set_position(position);
    caret_ = -1;
    inserting_ = false;
}

}  // namespace weft
