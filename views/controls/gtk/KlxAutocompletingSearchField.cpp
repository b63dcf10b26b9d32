/*
 * Requests completions on each text change, with isCompleting_ held so that changes made during a
 * request start no second one.
 */
#include "views/controls/gtk/KlxAutocompletingSearchField.h"

namespace weft {

KlxAutocompletingSearchField::KlxAutocompletingSearchField() : completer_(*this, *this) {
    signal_changed().connect([this] {
        if (isCompleting_ || completer_.inserting()) return;
        isCompleting_ = true;
        completer_.complete();
        isCompleting_ = false;
    });
}

}  // namespace weft
