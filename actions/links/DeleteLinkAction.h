#pragma once

#include <cstddef>
#include <memory>

#include "model/edits/NodeAction.h"
#include "model/links/LinkHandle.h"
#include "model/links/LinkRecord.h"

namespace weft {

class Link;

// Deletes a link and can bring it back exactly: its values, and its place in the document's
// link order. The link brought back takes over the deleted one's handle, so older edits of it
// find it again.
class DeleteLinkAction : public NodeAction {
public:
    explicit DeleteLinkAction(Link* link);

    std::unique_ptr<LAction> Clone() const override;

protected:
    DeleteLinkAction(DeleteLinkAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

private:
    LinkHandle link_;
    LinkRecord record_;
    // The record's ends, which may be destroyed before an undo.
    NoteHandle source_;
    NoteHandle destination_;
    bool hasDestination_ = false;
    // From 1; 0 when the document did not hold the link.
    std::size_t priority_ = 0;
};

}  // namespace weft
