/*
 * Reloads the text view from the note at each update; without a note the pane is still prepared
 * and cleared, so it ends up empty.
 */
#include "inspectors/info/KlxTextInfoController.h"

#include "textpane/KlxTextView.h"

namespace weft {

KlxTextInfoController::KlxTextInfoController(InfoController& controller)
    : KlxInfoPanelController(controller), textView_(std::make_shared<KlxTextView>()) {}

KlxTextInfoController::~KlxTextInfoController() = default;

void KlxTextInfoController::update() {
    Node* note = node();
    textView_->prepareTextPane(note);
    textView_->clear();
    if (note != nullptr) {
        textView_->loadText(note);
        // Links come after the text they mark.
        textView_->addLinksFor(note);
    }
    refreshView();
}

}  // namespace weft
