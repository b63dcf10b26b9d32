#include "actions/bundles/BundleDeleteAction.h"

#include <unordered_map>
#include <unordered_set>

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "model/changes/StChanges.h"

namespace weft {

BundleDeleteAction::BundleDeleteAction(NodeVector const& notes)
    : NodeBundleAction(notes, false, Aliases::kOriginals) {
    NodeVector given;
    for (Node* note : notes)
        if (note != nullptr) given.push_back(note);
    SetNotes(RemoveRedundantAliases(given));
    places_.reserve(Notes().size());
    for (auto const& handle : Notes()) places_.push_back(NotePlace::Of(handle.Get()));
}

NodeVector BundleDeleteAction::RemoveRedundantAliases(NodeVector const& notes) {
    std::unordered_set<Node const*> listed(notes.begin(), notes.end());
    NodeVector kept;
    for (Node* note : notes)
        if (!note->IsAlias() || !listed.contains(note->GetOriginal())) kept.push_back(note);
    return kept;
}

std::unique_ptr<LAction> BundleDeleteAction::Clone() const {
    return std::unique_ptr<LAction>(new BundleDeleteAction(*this));
}

void BundleDeleteAction::DoOne(Node* note) {
    note->Hide(true);
}

void BundleDeleteAction::UndoSelf() {
    std::vector<Node*> notes;
    std::unordered_map<Node const*, std::size_t> index;
    for (auto const& handle : Notes()) {
        notes.push_back(handle.Get());
        if (notes.back() != nullptr) index.emplace(notes.back(), notes.size() - 1);
    }
    if (index.empty()) return;
    StChanges batch(notes.at(index.begin()->second));
    NodeVector restored;
    // Depth first over "comes back after": a note's container and elder sibling, when this
    // action deleted them too, are restored before it. A loop cannot arise from one tree, but
    // a note already on the way is not waited for, so none could hang the walk.
    enum : char { kWaiting, kVisiting, kBack };
    std::vector<char> state(notes.size(), kWaiting);
    std::vector<std::size_t> stack;
    for (std::size_t first = 0; first < notes.size(); ++first) {
        if (notes[first] == nullptr || state[first] != kWaiting) continue;
        stack.push_back(first);
        while (!stack.empty()) {
            std::size_t i = stack.back();
            if (state[i] == kBack) {
                stack.pop_back();
                continue;
            }
            state[i] = kVisiting;
            bool waits = false;
            for (Node* before : {places_[i].parent.Get(), places_[i].elder.Get()}) {
                auto found = before != nullptr ? index.find(before) : index.end();
                if (found != index.end() && state[found->second] == kWaiting) {
                    stack.push_back(found->second);
                    waits = true;
                }
            }
            if (waits) continue;
            stack.pop_back();
            // A note whose container is gone stays deleted.
            if (places_[i].PutBack(notes[i])) restored.push_back(notes[i]);
            state[i] = kBack;
        }
    }
    // Selected once all are back: a note shown with its container is deselected then.
    for (int i = 0; i < restored.size(); ++i) {
        NodeSelection(restored[i]).Select(i > 0);
        restored[i]->Changed(ChangedNode);
    }
}

}  // namespace weft
