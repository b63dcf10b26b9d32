#pragma once

#include <gtkmm/editable.h>
#include <gtkmm/listbox.h>
#include <gtkmm/popover.h>

#include <functional>
#include <string>
#include <vector>

namespace weft {

// Offers completions of the word before the caret of an editable field in a popover below
// it. What is offered comes from the field's delegate; none offered leaves a plain field.
class FieldCompleter {
public:
    // The completions of a partial word; empty for none.
    using Delegate = std::function<std::vector<std::string>(std::string const& partialWord)>;

    FieldCompleter(Gtk::Widget& field, Gtk::Editable& editable);
    ~FieldCompleter();
    FieldCompleter(FieldCompleter const&) = delete;
    FieldCompleter& operator=(FieldCompleter const&) = delete;

    void setDelegate(Delegate delegate) { delegate_ = std::move(delegate); }
    // Asks the delegate for completions of the word being typed and shows them; nothing while a
    // completion is being inserted.
    void complete();
    // Replaces the word being typed by the completion.
    void insert(std::string const& completion);

    // The field's text before the word being completed, while the delegate is asked.
    std::string const& textBeforeWord() const { return before_; }
    // True while a completion goes into the field.
    bool inserting() const { return inserting_; }
    Gtk::Popover& popover() { return popover_; }
    std::vector<std::string> const& offered() const { return offered_; }

private:
    // Where the word before the caret starts, in characters.
    int wordStart() const;
    // The caret once the change under way is done: the field moves it only after telling of
    // the change.
    int caret() const;

    Gtk::Editable& editable_;
    Delegate delegate_;
    Gtk::Popover popover_;
    Gtk::ListBox list_;
    std::vector<std::string> offered_;
    std::string before_;
    bool inserting_ = false;
    int caret_ = -1;  // -1: the field's own
};

}  // namespace weft
