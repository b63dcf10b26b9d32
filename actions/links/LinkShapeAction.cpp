/*
 * Gives a link its new rectangle on redo and its old one on undo, through one helper that finds
 * the link by handle and then reports the change. The caller supplies both rectangles, because a
 * link reshaped beforehand no longer holds the old one.
 */
#include "actions/links/LinkShapeAction.h"

#include "model/links/Link.h"
#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"

namespace weft {

LinkShapeAction::LinkShapeAction(Link* link, SRect const& oldRect, SRect const& newRect, bool done)
    : NodeAction(link != nullptr ? link->SourceNode() : nullptr, done),
      link_(link),
      old_(oldRect),
      new_(newRect) {}

void LinkShapeAction::Shape(SRect const& rect) {
    Link* link = link_.Get();
    if (link == nullptr) return;
    link->SetGraphicRect(rect);
    if (Node* note = GetNode()) note->Changed(ChangedLink);
}

void LinkShapeAction::RedoSelf() {
    Shape(new_);
}

void LinkShapeAction::UndoSelf() {
    Shape(old_);
}

}  // namespace weft
