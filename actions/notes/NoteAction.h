#pragma once

#include <memory>

#include "model/edits/NodeAction.h"
#include "model/links/LinkHandle.h"

namespace weft {

// Makes a footnote for a span of a note's text: a note named after the span in a container
// named "Notes" beside the text note, joined to the span by a link each way. The footnote is
// made at the first redo and afterwards only shown and hidden. A note without a parent (the
// root) has nowhere to keep footnotes: the action then makes nothing.
class NoteAction : public NodeAction {
public:
    static constexpr char const* NoteContainerName = "Notes";

    // The span counts UTF-16 units, as the text view does.
    NoteAction(Node* note, int start, int length);
    ~NoteAction() override;

    std::unique_ptr<LAction> Clone() const override;

protected:
    NoteAction(NoteAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string FootnoteName(Node* textNote) const;

    NoteHandle textNote_;
    int start_;
    int length_;
    double footnoteX_ = 0;
    double footnoteY_ = 0;
    NoteHandle footnote_;
    NoteHandle owner_;
    NoteHandle footnoteElder_;
    NoteHandle container_;
    bool madeContainer_ = false;
    NoteHandle containerElder_;
    double containerX_ = 0;
    double containerY_ = 0;
    LinkHandle linkOut_;
    LinkHandle linkBack_;
    // Set once a redo ran: copies made for undo and redo never tidy up after the original.
    bool performed_ = false;
};

}  // namespace weft
