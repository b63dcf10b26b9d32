#pragma once

#include <memory>
#include <string>

#include "actions/notes/MadeNotePlace.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Makes a footnote for a span of a note's text, named after the span, and links the span to
// it and back ("note" and "note+"). The footnote is made at the first redo; undo hides it,
// with its links, and selects the note; redo shows it in the same place.
class VeskaNoteAction : public NodeAction {
public:
    // Beside the note, in its container. The span counts UTF-16 units of the plain text.
    VeskaNoteAction(Node* source, int start, int length);
    // Inside the note, after elder (first without one).
    VeskaNoteAction(Node* source, Node* elder, int start, int length);

    std::unique_ptr<LAction> Clone() const override;

protected:
    VeskaNoteAction(VeskaNoteAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

private:
    // The span's characters; a surrogate half at either end of the span is left out.
    std::string FootnoteName(Node const* source) const;
    void Make(Node* source);

    NoteHandle source_;
    int start_;
    int length_;
    NoteHandle footnote_;
    MadeNotePlace place_;
};

}  // namespace weft
