/*
 * Keeps visits in order behind a lock and hands out shared items that find their note again by
 * identity, under the document's structure lock. Removing a note only marks it with the number of
 * visits made so far; its entries go later, from the end of the list for reads of the current
 * visit and throughout for reads of the whole list. Methods that change the list release the lock
 * before calling UpdateClients, so an override can call back into the history.
 */
#include "model/reading/History.h"

#include <algorithm>

#include "foundation/time/STime.h"
#include "model/document/Hypertext.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/Node.h"

namespace weft {

// The note must not be null, as its identity is read here. With a null document the weak pointer
// is empty and GetNode answers null.
HistoryItem::HistoryItem(Hypertext const* document, Node* note)
    : document_(document != nullptr ? document->Token() : std::weak_ptr<Hypertext*>()),
      note_(note),
      id_(note->GetID()),
      time_(static_cast<long>(STime::Now().SecondsSince1970())) {}

Node* HistoryItem::GetNode() const {
    auto document = document_.lock();
    if (!document) return nullptr;
    std::shared_lock structure((*document)->Structure());
    Node* note = (*document)->GetIndex()->Find(id_.GetID(), id_.GetCreator());
    // Another note object found under the same identity does not count. note_ is only compared,
    // since it may point to a destroyed note.
    return note == note_ ? note : nullptr;
}

// The name is read under the structure lock, so the note is not destroyed meanwhile.
std::string HistoryItem::Name() const {
    auto document = document_.lock();
    if (!document) return std::string();
    std::shared_lock structure((*document)->Structure());
    Node* note = GetNode();
    return note != nullptr ? note->Name() : std::string();
}

void History::Remember(Node* note) {
    {
        std::lock_guard guard(lock_);
        // Trimmed before the comparison: after A, B and the removal of B, a visit to A finds A
        // current again and adds nothing.
        DropRemovedAtEnd();
        if (note == nullptr || (!items_.empty() && items_.back()->IsOf(note))) return;
        items_.push_back(std::make_shared<HistoryItem>(document_, note));
        // made_ runs parallel to items_, so both must grow and shrink together.
        made_.push_back(++madeCount_);
    }
    UpdateClients();
}

// Cleaning once the removed notes outnumber the entries keeps both costs in proportion.
void History::Remove(Node const* note) {
    {
        std::lock_guard guard(lock_);
        if (!items_.empty()) {
            // With five visits made the mark is 5: the note's entries up to 5 are dropped, while a
            // later visit, numbered 6, stays.
            removed_[note] = madeCount_;
            if (removed_.size() > items_.size()) DropRemoved();
        }
    }
    UpdateClients();
}

bool History::IsRemoved(std::size_t entry) const {
    if (removed_.empty()) return false;
    auto found = removed_.find(items_[entry]->Note());
    return found != removed_.end() && made_[entry] <= found->second;
}

void History::DropRemovedAtEnd() const {
    while (!items_.empty() && IsRemoved(items_.size() - 1)) {
        items_.pop_back();
        made_.pop_back();
    }
    if (items_.empty()) removed_.clear();
}

void History::DropRemoved() const {
    if (removed_.empty()) return;
    // Compacts in place: kept never passes entry, so no unread entry is overwritten. The marks are
    // cleared only after the loop, because IsRemoved reads them.
    std::size_t kept = 0;
    for (std::size_t entry = 0; entry < items_.size(); ++entry) {
        if (IsRemoved(entry)) continue;
        items_[kept] = std::move(items_[entry]);
        made_[kept] = made_[entry];
        ++kept;
    }
    items_.resize(kept);
    made_.resize(kept);
    removed_.clear();
}

bool History::Pop(std::shared_ptr<HistoryItem>& item) {
    {
        std::lock_guard guard(lock_);
        // Cleaned first, so the size counts live entries: with A, B, C and B removed, dropping C
        // gives A.
        DropRemoved();
        if (items_.size() < 2) {
            if (!items_.empty()) item = items_.back();
            return false;
        }
        items_.pop_back();
        made_.pop_back();
        item = items_.back();
    }
    UpdateClients();
    return true;
}

bool History::Pop(Node*& note) {
    std::shared_ptr<HistoryItem> item;
    bool popped = Pop(item);
    // The item stays unset when the history is empty, and a popped item may no longer find its
    // note; note is null either way.
    note = item ? item->GetNode() : nullptr;
    return popped;
}

bool History::CanBackup() const {
    std::lock_guard guard(lock_);
    DropRemovedAtEnd();
    return !items_.empty();
}

bool History::Current(std::shared_ptr<HistoryItem>& item) const {
    std::lock_guard guard(lock_);
    DropRemovedAtEnd();
    if (items_.empty()) return false;
    item = items_.back();
    return true;
}

void History::RewindTo(int n) {
    {
        std::lock_guard guard(lock_);
        DropRemoved();
        // A negative n counts as 0 and empties the list.
        std::size_t keep = static_cast<std::size_t>(std::max(n, 0));
        if (keep < items_.size()) {
            items_.resize(keep);
            made_.resize(keep);
        }
    }
    UpdateClients();
}

// Names are read from a copy of the list, outside the history's lock.
bool History::HasRead(std::string const& name) const {
    Items items = GetHistoryList();
    return std::any_of(items.begin(), items.end(),
                       [&name](auto const& item) { return item->Name() == name; });
}

bool History::HasRead(Node const* note) const {
    std::lock_guard guard(lock_);
    DropRemoved();
    return std::any_of(items_.begin(), items_.end(), [note](auto const& item) { return item->IsOf(note); });
}

bool History::RecentlyRead(Node const* note, int) const {
    std::lock_guard guard(lock_);
    DropRemoved();
    return std::any_of(items_.rbegin(), items_.rend(), [note](auto const& item) { return item->IsOf(note); });
}

History::Items History::GetHistoryList() const {
    std::lock_guard guard(lock_);
    DropRemoved();
    return items_;
}

}  // namespace weft
