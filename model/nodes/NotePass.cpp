#include "model/nodes/NotePass.h"

#include <shared_mutex>

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "platform/MainQueue.h"

namespace weft {

void NotePasses::Hold(Node const* note) {
    std::lock_guard guard(lock_);
    ++held_[note].passes;
}

bool NotePasses::Release(Node const* note) {
    std::lock_guard guard(lock_);
    auto found = held_.find(note);
    if (found == held_.end() || --found->second.passes > 0) return false;
    bool destroyed = found->second.destroyed;
    held_.erase(found);
    // A pass over every note of a large document grew the table to its size: the buckets go
    // with the last note, as the notes did.
    if (held_.empty() && held_.bucket_count() > kBucketsKept) held_ = {};
    return destroyed;
}

bool NotePasses::DeferDestruction(Node const* note) {
    std::lock_guard guard(lock_);
    auto found = held_.find(note);
    if (found == held_.end()) return false;
    found->second.destroyed = true;
    return true;
}

NotePass::NotePass(Hypertext* document, NodeVector notes) : document_(document), notes_(std::move(notes)) {
    for (Node* note : notes_) document_->Passes().Hold(note);
}

NotePass::NotePass(Hypertext* document, NoteHandle const& note) : document_(document) {
    std::shared_lock structure(document_->Structure());
    Node* held = note.Get();
    if (held == nullptr || held->IsHidden()) return;
    notes_.push_back(held);
    document_->Passes().Hold(held);
}

// Destroying tells views and the document's services, so it happens on the main thread, and
// takes the note out of reach again: the pass may have listed changes of it since. A document
// closing meanwhile frees its hidden notes itself.
NotePass::~NotePass() {
    for (Node* note : notes_) {
        if (!document_->Passes().Release(note)) continue;
        if (platform::IsMainThread()) {
            Node::Destroy(note);
            continue;
        }
        platform::RunOnMain(document_->Token(), [note](Hypertext* document) {
            if (!document->IsClosing()) Node::Destroy(note);
        });
    }
}

}  // namespace weft
