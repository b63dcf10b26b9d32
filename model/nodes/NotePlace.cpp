#include "model/nodes/NotePlace.h"

#include <mutex>

#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

NotePlace NotePlace::Of(Node* note) {
    NodePosition position(note);
    SPoint point = position.GetPosition();
    return {NoteHandle(note->Father()), NoteHandle(note->ElderBrother()), point.x, point.y};
}

// An agent holds one alias of each original: when its pass made a new one while this alias
// was hidden, this one stays out. The check and the move share one exclusive hold, which the
// pass takes too; the batch tells the views only once the hold has ended.
bool NotePlace::PutBack(Node* note) const {
    if (note == nullptr) return false;
    StChanges batch(note);
    {
        std::unique_lock<StructureLock> structure;
        if (Hypertext* document = note->GetHypertext()) structure = std::unique_lock(document->Structure());
        Node* into = parent.Get();
        if (into == nullptr) return false;
        if (into->IsAgent() && note->IsAlias() && note->GetOriginal()->HasAliasIn(into, note)) return false;
        NodePosition(note).DoMoveToInternal(into, elder.Get(), x, y);
    }
    note->Show();
    return true;
}

}  // namespace weft
