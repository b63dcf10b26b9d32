#pragma once

#include <string>

#include "controllers/KlxMapHelper.h"

namespace weft {

// Finds a note in the view for the find panel and for following links: opens the collapsed
// containers above it when needed, scrolls to it, selects it and highlights the searched
// text. Main thread only.
class KlxMapNodeLocator : public KlxMapHelper {
public:
    // Whether the view has laid the note out as an item of its own.
    bool canLocate(Node const* note);
    // Reveals, selects and highlights the note; a note outside the shown container stays put.
    void locate(Node* note);
    // Locates the note when it is shown already.
    bool locateIfRevealed(Node* note);
    // Expands every collapsed container between the note and the shown container, then lays
    // the view out once if any opened.
    void expandAncestorsOf(Node const* note);

    std::string const& findString() const { return findString_; }
    void setFindString(std::string text) { findString_ = std::move(text); }

private:
    std::string findString_;
};

}  // namespace weft
