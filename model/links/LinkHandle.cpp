/*
 * Lets the handles to one link share a slot, so that clearing or repointing the slot changes what
 * they all answer. A document's LinkLives keeps the table from link to slot, filled on first
 * asking; Forget empties a slot and drops its entry, and Rebind moves a slot to another link.
 */
#include "model/links/LinkHandle.h"

#include "model/links/Link.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

Hypertext* DocumentOf(Link const* link) {
    Node* source = link != nullptr ? link->SourceNode() : nullptr;
    return source != nullptr ? source->GetHypertext() : nullptr;
}

}  // namespace

LinkHandle::LinkHandle(Link* link) {
    Hypertext* document = DocumentOf(link);
    // The handle stays unbound when the document does not hold the link, so no slot is made for
    // it.
    if (document != nullptr && document->HasLink(link)) *this = document->LinkTokens().HandleFor(link);
}

LinkLives::~LinkLives() {
    for (auto& [link, slot] : slots_) slot->link = nullptr;
}

LinkHandle LinkLives::HandleFor(Link* link) {
    std::lock_guard guard(lock_);
    LinkHandle handle;
    auto& slot = slots_[link];
    if (!slot) {
        slot = std::make_shared<LinkHandle::Slot>();
        slot->link = link;
    }
    handle.slot_ = slot;
    return handle;
}

void LinkLives::Forget(Link const* link) {
    std::lock_guard guard(lock_);
    auto found = slots_.find(link);
    if (found == slots_.end()) return;
    found->second->link = nullptr;
    slots_.erase(found);
}

void LinkLives::Rebind(LinkHandle const& handle, Link* link) {
    if (!handle.slot_ || link == nullptr) return;
    std::lock_guard guard(lock_);
    if (auto old = slots_.find(link); old != slots_.end() && old->second != handle.slot_)
        old->second->link = nullptr;
    // Were the old link's entry left, a later Forget of it would clear the slot that now answers
    // the new link.
    if (handle.slot_->link != nullptr && handle.slot_->link != link) slots_.erase(handle.slot_->link);
    handle.slot_->link = link;
    slots_[link] = handle.slot_;
}

}  // namespace weft
