/*
 * Runs a stamp's action text on one note or on a list of notes. The ApplyTo forms end in DoApply,
 * and the list forms hold an StChanges object while they loop, so that the changes to the notes
 * fall together.
 */
#include "model/agents/Stamp.h"

#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/collections/NodeVector.h"
#include "model/changes/StChanges.h"

namespace weft {

bool Stamp::Invalid() const {
    return name_ == kPlaceholderName || name_.empty() || action_.empty();
}

void Stamp::ApplyTo(Node* note) const {
    if (note != nullptr) DoApply(note);
}

void Stamp::ApplyTo(NodeVector const& notes) const {
    if (notes.empty()) return;
    StChanges batch(notes.First());
    for (Node* note : notes) DoApply(note);
}

void Stamp::ApplyTo(NodeVector const& notes, StampProgress& progress) const {
    if (notes.empty()) return;
    progress.SetMax(notes.size());
    progress.Update(name_, 0);
    progress.Show();
    {
        // The inner block ends the batch before the bar is hidden; without it the batch would last
        // until the function returns, after Hide.
        StChanges batch(notes.First());
        int count = 0;
        for (Node* note : notes) {
            DoApply(note);
            progress.Update(name_, ++count);
        }
    }
    progress.Hide();
}

void Stamp::DoApply(Node* note) const {
    if (note == nullptr) return;
    std::shared_ptr<Action> action = Action::Create(action_);
    MatchList bindings;
    action->Apply(note, bindings);
    note->Changed(ChangedNode | ChangedShape);
}

}  // namespace weft
