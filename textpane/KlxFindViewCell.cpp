#include "textpane/KlxFindViewCell.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

KlxFindViewCell KlxFindViewCell::forNode(Node const* note) {
    if (note == nullptr) return {};
    return {false, note, 11, note->IsAlias(), NodeFacade(note).GetString("Path")};
}

}  // namespace weft
