#pragma once

#include <cstddef>
#include <string>

#include "textpane/KlxTextView.h"

namespace weft {

class Link;

// The reading pane's text view: read-only, marking only the links a reader may take, a click
// choosing a link by the word clicked, Return stepping on, and the note's text shown with its
// conditional text resolved. Main thread only.
class WFWTextView : public KlxTextView {
public:
    void textPaneIsPrepared() override { setEditable(false); }
    void addLinksFor(Node* note) override;
    // A key with these characters: Return steps on, every other key is swallowed; true when
    // taken. No characters: the standard handling (false).
    bool keyDown(std::u32string const& characters);
    using KlxTextView::keyDown;
    // A click at the character index the platform found for it.
    void mouseDown(std::size_t index);
    // Replaces the shown text's elements and conditional spans; the note's text stays as it is.
    void performTextSubstitutionFor(Node* note) override;
    using KlxTextView::followLink;
    void followLink(Link const* link);
    // The word holding the UTF-16 index, or empty.
    static std::string wordInString(std::string const& string, std::size_t index);
};

}  // namespace weft
