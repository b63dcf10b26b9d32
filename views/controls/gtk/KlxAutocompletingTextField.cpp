/*
 * Wraps each completion request in the hooks willComplete and didComplete; a text change made
 * during the hooks or the request starts no further request.
 */
#include "views/controls/gtk/KlxAutocompletingTextField.h"

namespace weft {

KlxAutocompletingTextField::KlxAutocompletingTextField() : completer_(*this, *this) {
    signal_changed().connect([this] { textDidChange(); });
}

void KlxAutocompletingTextField::textDidChange() {
    if (isCompleting_ || completer_.inserting()) return;
    isCompleting_ = true;
    willComplete();
    completer_.complete();
    didComplete();
    isCompleting_ = false;
}

}  // namespace weft
