/*
 * Keeps visited notes as a stack whose last entry is the current one. Changes to items_ are made
 * under lock_, but clients are told after it is let go, so one that reads the history back does
 * not meet it held. The history owns its entries: a HistoryItem pointer handed out lasts only
 * until that entry is dropped.
 */
#include "model/nodes/History.h"

#include <algorithm>

#include "foundation/time/STime.h"
#include "model/nodes/Node.h"

namespace weft {

HistoryItem::HistoryItem(Node* note)
    : note_(note), time_(static_cast<long>(STime::Now().SecondsSince1970())) {}

std::string HistoryItem::Name() const {
    return note_ != nullptr ? note_->Name() : std::string();
}

void History::Remember(Node* note) {
    {
        std::lock_guard guard(lock_);
        // Only the latest entry is compared: A, B, A is kept as three entries, while A, A becomes
        // one and tells no client.
        if (note == nullptr || (!items_.empty() && items_.back()->GetNode() == note)) return;
        items_.push_back(std::make_unique<HistoryItem>(note));
    }
    UpdateClients();
}

void History::Remove(Node const* note) {
    {
        std::lock_guard guard(lock_);
        std::erase_if(items_, [note](auto const& item) { return item->GetNode() == note; });
    }
    UpdateClients();
}

bool History::Pop(HistoryItem*& item) {
    {
        std::lock_guard guard(lock_);
        // The sole remaining entry stays: from A, B, C the caller gets B and true, but from A
        // alone gets A and false. An empty history leaves item untouched.
        if (items_.size() < 2) {
            if (!items_.empty()) item = items_.back().get();
            return false;
        }
        items_.pop_back();
        item = items_.back().get();
    }
    UpdateClients();
    return true;
}

bool History::Pop(Node*& note) {
    HistoryItem* item = nullptr;
    bool popped = Pop(item);
    note = item != nullptr ? item->GetNode() : nullptr;
    return popped;
}

bool History::CanBackup() const {
    std::lock_guard guard(lock_);
    return !items_.empty();
}

bool History::Current(HistoryItem*& item) const {
    std::lock_guard guard(lock_);
    if (items_.empty()) return false;
    item = items_.back().get();
    return true;
}

void History::RewindTo(int n) {
    {
        std::lock_guard guard(lock_);
        // A negative count clears the history and one past the end keeps it whole; 2 on A, B, C, D
        // leaves A, B.
        std::size_t keep = static_cast<std::size_t>(std::max(n, 0));
        if (keep < items_.size()) items_.erase(items_.begin() + static_cast<long>(keep), items_.end());
    }
    UpdateClients();
}

bool History::HasRead(std::string const& name) const {
    std::lock_guard guard(lock_);
    // The name is read from the note at each call, so a renamed note is found by its new name.
    return std::any_of(items_.begin(), items_.end(),
                       [&name](auto const& item) { return item->Name() == name; });
}

bool History::HasRead(Node const* note) const {
    std::lock_guard guard(lock_);
    return std::any_of(items_.begin(), items_.end(),
                       [note](auto const& item) { return item->GetNode() == note; });
}

bool History::RecentlyRead(Node const* note, int) const {
    std::lock_guard guard(lock_);
    return std::any_of(items_.rbegin(), items_.rend(),
                       [note](auto const& item) { return item->GetNode() == note; });
}

}  // namespace weft
