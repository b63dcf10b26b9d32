#include "app/urls/KlxURLDocument.h"

#include "app/document/KlxDocument.h"
#include "app/windows/KlxWindowController.h"

namespace weft {

Hypertext* KlxURLDocument::hypertext() const {
    return document_->getHypertext();
}

void KlxURLDocument::showWindows() {
    document_->showWindows();
}

void KlxURLDocument::openTab(std::string const& view, Node* note) {
    if (KlxWindowController* main = document_->windowController()) main->openTab(view, note);
}

void KlxURLDocument::scrollTo(Node* note) {
    if (KlxWindowController* main = document_->windowController(); main != nullptr && note != nullptr)
        main->scrollTo(note);
}

}  // namespace weft
