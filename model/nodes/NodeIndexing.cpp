/*
 * Hands a note's words to its table now or leaves them owed; missing notes and aliases are skipped
 * either way.
 */
#include "model/nodes/NodeIndexing.h"

#include "model/nodes/Node.h"
#include "model/reading/Lynx.h"

namespace weft {

void NodeIndexing::Index() const {
    if (Invalid() || IsAlias() || GetNode()->StillOwesWords()) return;
    GetNode()->MakeLynx()->IndexNode(GetNode());
}

void NodeIndexing::Defer() const {
    if (Invalid() || IsAlias()) return;
    GetNode()->OweWords();
}

}  // namespace weft
