#include "model/nodes/NodeIndexing.h"

#include "model/nodes/Node.h"
#include "model/reading/Lynx.h"

namespace weft {

void NodeIndexing::Index() const {
    if (Invalid() || IsAlias()) return;
    GetNode()->MakeLynx()->IndexNode(GetNode());
}

void NodeIndexing::Suspend() const {
    if (Invalid() || IsAlias()) return;
    GetNode()->MakeLynx()->Indexing(false);
}

void NodeIndexing::Resume() const {
    if (Invalid() || IsAlias()) return;
    GetNode()->MakeLynx()->Indexing(true);
    Index();
}

}  // namespace weft
