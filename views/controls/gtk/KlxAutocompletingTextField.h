#pragma once

#include <gtkmm/entry.h>

#include "views/controls/gtk/FieldCompleter.h"

namespace weft {

// A text field that asks its delegate for completions after every change of its text, so the
// list follows the typing without a completion key.
class KlxAutocompletingTextField : public Gtk::Entry {
public:
    KlxAutocompletingTextField();

    FieldCompleter& completer() { return completer_; }
    bool isCompleting() const { return isCompleting_; }
    void setIsCompleting(bool flag) { isCompleting_ = flag; }

protected:
    // Run just before and just after each completion request.
    virtual void willComplete() {}
    virtual void didComplete() {}

private:
    void textDidChange();

    FieldCompleter completer_;
    // Set while a request runs: inserting a completion changes the text again.
    bool isCompleting_ = false;
};

// The same, with a text range its users keep.
class KlxAutocompletingPhraseField : public KlxAutocompletingTextField {
public:
    struct Range {
        int location = 0;
        int length = 0;
    };

    Range before() const { return before_; }
    void setBefore(Range range) { before_ = range; }

private:
    Range before_;
};

}  // namespace weft
