/*
 * Answers each request by locking the weak controller pointer and passing the call on. The local
 * shared pointer keeps the controller alive during the call, but the Node* from viewing() is a
 * bare pointer that this lock does not protect after the return.
 */
#include "textpane/KlxTextPaneHelper.h"

#include "textpane/TextPaneController.h"

namespace weft {

std::shared_ptr<KlxTextView> KlxTextPaneHelper::textView() const {
    auto owner = controller();
    return owner ? owner->textView() : nullptr;
}

std::shared_ptr<TextPaneMap> KlxTextPaneHelper::mapView() const {
    auto owner = controller();
    return owner ? owner->mapView() : nullptr;
}

Node* KlxTextPaneHelper::viewing() const {
    auto owner = controller();
    return owner ? owner->viewing() : nullptr;
}

std::shared_ptr<platform::UndoManager> KlxTextPaneHelper::undoManager() const {
    auto owner = controller();
    return owner ? owner->undoManager() : nullptr;
}

void KlxTextPaneHelper::updateText() const {
    if (auto owner = controller()) owner->updateText();
}

}  // namespace weft
