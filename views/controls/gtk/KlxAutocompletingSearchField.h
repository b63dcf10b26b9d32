#pragma once

#include <gtkmm/searchentry.h>

#include "views/controls/gtk/FieldCompleter.h"

namespace weft {

// A search field that completes while typing as the autocompleting text field does.
class KlxAutocompletingSearchField : public Gtk::SearchEntry {
public:
    KlxAutocompletingSearchField();

    FieldCompleter& completer() { return completer_; }
    bool isCompleting() const { return isCompleting_; }
    void setIsCompleting(bool flag) { isCompleting_ = flag; }

private:
    FieldCompleter completer_;
    bool isCompleting_ = false;
};

}  // namespace weft
