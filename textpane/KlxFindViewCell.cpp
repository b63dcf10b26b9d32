/*
 * Builds the value that describes one find-results row and paints the gradient behind headings;
 * result rows get no background here.
 */
#include "textpane/KlxFindViewCell.h"

#include "foundation/graphics/Gradient.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

KlxFindViewCell KlxFindViewCell::forNode(Node const* note) {
    // The default members already describe a heading.
    if (note == nullptr) return {};
    return {false, note, 11, note->IsAlias(), NodeFacade(note).GetString("Path")};
}

void KlxFindViewCell::draw(DC* dc, SRect const& bounds) const {
    if (isGroup)
        Gradient(PColor::Gray(1), PColor::Gray(4), bounds, bounds.MidTop(), bounds.MidBottom()).Draw(dc);
}

}  // namespace weft
