#pragma once

#include <optional>
#include <string>

#include "controllers/PasteboardHolder.h"

namespace weft {

class Actionable;
class Hypertext;
class Node;

// The general pasteboard as a paste reads it: the program's own clipping becomes notes again,
// anything else goes to the import manager. It holds what was read of the pasteboard, or
// only the kinds offered when asked whether it can paste.
class KlxMapPaste : public PasteboardHolder {
public:
    Hypertext* hypertext() const { return hypertext_; }
    void setHypertext(Hypertext* document) { hypertext_ = document; }

    // The kind of the program's clipping for the document; empty without a valid one.
    std::string scrapType() const;
    // The program's clipping, or anything the import manager can turn into notes.
    bool canPaste();
    // Makes notes of what the pasteboard holds under the father after the elder, as one undo
    // step of the controller's ("Paste" for a clipping, "Create note" otherwise).
    void import(Actionable* controller, Node* father, Node* elder);

private:
    void importClipping(Actionable* controller, Node* father, Node* elder);
    void importOther(Actionable* controller, Node* father, Node* elder);

    Hypertext* hypertext_ = nullptr;
};

}  // namespace weft
