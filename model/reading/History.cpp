#include "model/reading/History.h"

#include <algorithm>

#include "foundation/time/STime.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/document/NodeIndex.h"

namespace weft {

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
        if (note == nullptr || (!items_.empty() && items_.back()->IsOf(note))) return;
        items_.push_back(std::make_shared<HistoryItem>(document_, note));
    }
    UpdateClients();
}

void History::Remove(Node const* note) {
    {
        std::lock_guard guard(lock_);
        std::erase_if(items_, [note](auto const& item) { return item->IsOf(note); });
    }
    UpdateClients();
}

bool History::Pop(std::shared_ptr<HistoryItem>& item) {
    {
        std::lock_guard guard(lock_);
        if (items_.size() < 2) {
            if (!items_.empty()) item = items_.back();
            return false;
        }
        items_.pop_back();
        item = items_.back();
    }
    UpdateClients();
    return true;
}

bool History::Pop(Node*& note) {
    std::shared_ptr<HistoryItem> item;
    bool popped = Pop(item);
    note = item ? item->GetNode() : nullptr;
    return popped;
}

bool History::CanBackup() const {
    std::lock_guard guard(lock_);
    return !items_.empty();
}

bool History::Current(std::shared_ptr<HistoryItem>& item) const {
    std::lock_guard guard(lock_);
    if (items_.empty()) return false;
    item = items_.back();
    return true;
}

void History::RewindTo(int n) {
    {
        std::lock_guard guard(lock_);
        std::size_t keep = static_cast<std::size_t>(std::max(n, 0));
        if (keep < items_.size()) items_.erase(items_.begin() + static_cast<long>(keep), items_.end());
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
    return std::any_of(items_.begin(), items_.end(), [note](auto const& item) { return item->IsOf(note); });
}

bool History::RecentlyRead(Node const* note, int) const {
    std::lock_guard guard(lock_);
    return std::any_of(items_.rbegin(), items_.rend(), [note](auto const& item) { return item->IsOf(note); });
}

History::Items History::GetHistoryList() const {
    std::lock_guard guard(lock_);
    return items_;
}

}  // namespace weft
