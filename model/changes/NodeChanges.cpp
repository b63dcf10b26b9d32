/*
 * Passes the batch depth through to the note's document; without a document, setting does nothing
 * and reading gives 0.
 */
#include "model/changes/NodeChanges.h"

#include "model/document/Hypertext.h"

namespace weft {

void NodeChanges::AccumulateChanges(int n) const {
    if (Hypertext* document = GetHypertext()) document->AccumulateChanges(n + 1);
}

int NodeChanges::AccumulatingChanges() const {
    Hypertext* document = GetHypertext();
    return document != nullptr ? document->AccumulatingChanges() : 0;
}

}  // namespace weft
