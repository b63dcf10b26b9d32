/*
 * Owns a document's root note and attribute registry, and gathers change bits per note under
 * changeLock_ until TakeChanges clears them all.
 */
#include "model/nodes/Hypertext.h"

#include "model/attributes/Props.h"
#include "model/nodes/Node.h"

namespace weft {

// The registry must exist first, because creating the root sets attributes that are looked up
// through this document.
Hypertext::Hypertext() : attributes_(std::make_shared<Props>()) { root_.reset(Node::Create(this)); }

Hypertext::~Hypertext() {
    // Set before the tree goes, so that WillDelete stops short of walking notes that are being
    // destroyed.
    closing_ = true;
    root_.reset();
}

Attribute const* Hypertext::GetAttribute(std::string const& name) const { return attributes_->GetAttribute(name); }

void Hypertext::NewlyCreated(Node* note) { attributes_->NewlyCreated(note); }

void Hypertext::Apply(std::function<void(Node*)> const& function) const {
    for (Node* note = root_.get(); note != nullptr; note = note->Next()) function(note);
}

void Hypertext::Changed(Node* note, std::uint64_t bits) {
    std::lock_guard guard(changeLock_);
    changes_[note] |= bits;
}

std::uint64_t Hypertext::PendingChanges(Node const* note) const {
    std::lock_guard guard(changeLock_);
    auto found = changes_.find(note);
    return found == changes_.end() ? 0 : found->second;
}

void Hypertext::TakeChanges() {
    std::lock_guard guard(changeLock_);
    changes_.clear();
}

void Hypertext::WillDelete(Node* note) {
    {
        std::lock_guard guard(changeLock_);
        // Entries are keyed by address, so a stale one would pass its bits to a later note
        // allocated there.
        changes_.erase(note);
    }
    if (closing_ || !root_) return;
    Apply([note](Node* other) {
        if (other->GetPrototype() == note) other->SetPrototype(nullptr);
    });
}

}  // namespace weft
