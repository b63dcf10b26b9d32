/*
 * Keeps one opener for the whole program in a function-local static, which Install replaces and
 * Open calls.
 */
#include "textpane/GetInfoOpener.h"

namespace weft {

namespace {

GetInfoOpener::Opener& Installed() {
    static GetInfoOpener::Opener opener;
    return opener;
}

}  // namespace

void GetInfoOpener::Install(Opener opener) {
    Installed() = std::move(opener);
}

void GetInfoOpener::Open(Node* note, TextPaneWidgets& pane, std::weak_ptr<platform::UndoManager> undoManager) {
    if (Installed()) Installed()(note, pane, std::move(undoManager));
}

}  // namespace weft
