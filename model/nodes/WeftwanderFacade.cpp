/*
 * Records a reader's visit: Visited adds the note to its document's reading history, if there is
 * one, and raises its stored count.
 */
#include "model/nodes/WeftwanderFacade.h"

#include "model/nodes/History.h"
#include "model/nodes/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

void WeftwanderFacade::Visited() const {
    if (Invalid()) return;
    Node* note = GetNode();
    if (GetHypertext() != nullptr && GetHypertext()->GetHistory())
        GetHypertext()->GetHistory()->Remember(note);
    note->SetLong("Visits", note->GetLong("Visits") + 1);
}

}  // namespace weft
