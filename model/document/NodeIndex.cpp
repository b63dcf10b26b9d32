#include "model/document/NodeIndex.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <thread>
#include <unordered_set>

#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeID.h"
#include "model/values/SmallBlocks.h"

namespace weft {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;

bool IsPrototype(Node const* note) {
    return note->GetBoolean("IsPrototype");
}

bool FiledByName(Node const* note) {
    return !note->IsAlias() && !note->IsAdornment();
}

// The note and its ancestors, from the top of its tree down to the note.
std::vector<Node*> Lineage(Node* note) {
    std::vector<Node*> lineage;
    for (Node* step = note; step != nullptr; step = step->Father()) {
        lineage.push_back(step);
        if (step->Father() == step) break;
    }
    std::reverse(lineage.begin(), lineage.end());
    return lineage;
}
}  // namespace

NodeIndex::Shelf::~Shelf() {
    delete shared();
}

Node* NodeIndex::Shelf::first() const {
    Shared const* notes = shared();
    return notes != nullptr ? notes->first : reinterpret_cast<Node*>(word_);
}

std::size_t NodeIndex::Shelf::size() const {
    if (word_ == 0) return 0;
    Shared const* notes = shared();
    return notes != nullptr ? 1 + notes->others.size() : 1;
}

Node* NodeIndex::Shelf::at(std::size_t slot) const {
    return slot == 0 ? first() : shared()->others[slot - 1].first;
}

std::size_t NodeIndex::Shelf::Add(Node* note, std::uint32_t id) {
    foundAt_ = kNotFound;
    if (word_ == 0) {
        word_ = reinterpret_cast<std::uintptr_t>(note);
        return 0;
    }
    Shared* notes = shared();
    if (notes == nullptr) {
        notes = new Shared;
        notes->first = first();
        word_ = reinterpret_cast<std::uintptr_t>(notes) | 1;
    }
    notes->others.emplace_back(note, id);
    return notes->others.size();
}

// The last note is the first only when it is the only one, so a note that moves has its number
// beside it.
std::pair<Node*, std::uint32_t> NodeIndex::Shelf::Remove(std::size_t slot) {
    foundAt_ = kNotFound;
    Shared* notes = shared();
    if (notes == nullptr) {
        word_ = 0;
        return {};
    }
    std::pair<Node*, std::uint32_t> moved;
    if (slot < notes->others.size()) moved = notes->others.back();
    if (slot == 0)
        notes->first = moved.first;
    else if (moved.first != nullptr)
        notes->others[slot - 1] = moved;
    notes->others.pop_back();
    if (notes->others.empty()) {
        word_ = reinterpret_cast<std::uintptr_t>(notes->first);
        delete notes;
    }
    return moved;
}

bool NodeIndex::Shelf::Found(std::uint64_t changes, Node*& first) const {
    if (foundAt_ != changes) return false;
    Shared const* notes = shared();
    first = notes != nullptr ? notes->found : this->first();
    return true;
}

// One note out of the tree is not kept: the shelf has nowhere to say so.
void NodeIndex::Shelf::Keep(std::uint64_t changes, Node* first) const {
    Shared* notes = shared();
    if (notes != nullptr)
        notes->found = first;
    else if (first == nullptr)
        return;
    foundAt_ = changes;
}

namespace {
// Makes the sequence odd while the table of numbers changes; the places' stores that follow are
// releases, so a find that reads one of them then reads the odd sequence.
class StRewriting {
public:
    explicit StRewriting(std::atomic<std::uint64_t>& sequence) : sequence_(sequence) {
        sequence_.store(sequence_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    ~StRewriting() {
        sequence_.store(sequence_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
    StRewriting(StRewriting const&) = delete;
    StRewriting& operator=(StRewriting const&) = delete;

private:
    std::atomic<std::uint64_t>& sequence_;
};

template <typename T>
T Read(T const& field) {
    return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_acquire);
}
}  // namespace

void NodeIndex::Numbers::Publish(Filing const& place, std::uint32_t id, Node* note) {
    std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(place.id)).store(id, std::memory_order_release);
    std::atomic_ref<Node*>(place.note).store(note, std::memory_order_release);
}

// The first page, which holds the table's size, stays whole.
NodeIndex::Numbers::~Numbers() {
    for (Table* table : outgrown_) munmap(table, table->bytes);
    if (Table* table = table_.load(std::memory_order_relaxed)) munmap(table, table->bytes);
}

// Mapped pages start zeroed, which makes every place an empty filing. A large document's numbers
// land all over its table, so its pages are all met soon: from a few hundred kilobytes it is on
// huge pages, a fault per two megabytes rather than one for nearly every note, and the places
// the last huge page holds beyond those asked for are used too.
NodeIndex::Numbers::Table* NodeIndex::Numbers::MakeTable(std::size_t capacity) {
    auto [block, bytes] = SmallBlocks::MapPages(sizeof(Table) + capacity * sizeof(Filing), SmallBlocks::kTableHugeFrom);
    auto* table = new (block) Table;
    table->capacity = (bytes - sizeof(Table)) / sizeof(Filing);
    table->bytes = bytes;
    return table;
}

// Reads the places atomically and the table's size, which never changes; the caller checks the
// sequence around it.
Node* NodeIndex::Numbers::NoteOf(std::uint32_t id) const {
    Table const* table = table_.load(std::memory_order_acquire);
    if (table == nullptr) return nullptr;
    Filing const* slots = table->Slots();
    for (std::size_t i = table->Home(id), probes = 0; probes < table->capacity;
         i = table->Next(i), ++probes) {
        Node* note = Read(slots[i].note);
        if (note == nullptr) return nullptr;
        if (Read(slots[i].id) == id) return note;
    }
    return nullptr;
}

void NodeIndex::Numbers::Prefetch(std::uint32_t id) const {
    Table const* table = table_.load(std::memory_order_relaxed);
    if (table != nullptr) __builtin_prefetch(table->Slots() + table->Home(id), 1);
}

NodeIndex::Filing* NodeIndex::Numbers::Find(std::uint32_t id) const {
    Table* table = table_.load(std::memory_order_relaxed);
    if (table == nullptr) return nullptr;
    Filing* slots = table->Slots();
    for (std::size_t i = table->Home(id);; i = table->Next(i)) {
        if (slots[i].note == nullptr) return nullptr;
        if (slots[i].id == id) return &slots[i];
    }
}

// At most seven eighths full, as the hash table before it was, so a document takes no more
// memory for it.
std::pair<NodeIndex::Filing*, bool> NodeIndex::Numbers::Insert(std::uint32_t id, Node* note) {
    if (Filing* found = Find(id)) return {found, false};
    Table* table = table_.load(std::memory_order_relaxed);
    if (table == nullptr || 8 * (size_ + 1) > 7 * table->capacity)
        Grow(table == nullptr ? 16 : 2 * table->capacity);
    table = table_.load(std::memory_order_relaxed);
    Filing* slots = table->Slots();
    std::size_t i = table->Home(id);
    while (slots[i].note != nullptr) i = table->Next(i);
    slots[i].slot = 0;
    slots[i].shelf = nullptr;
    Publish(slots[i], id, note);
    ++size_;
    return {&slots[i], true};
}

// Later filings of the run move back into the place, so no probe meets a gap before its own.
void NodeIndex::Numbers::Erase(Filing* filing) {
    Table* table = table_.load(std::memory_order_relaxed);
    Filing* slots = table->Slots();
    std::size_t gap = static_cast<std::size_t>(filing - slots);
    for (std::size_t next = table->Next(gap); slots[next].note != nullptr; next = table->Next(next)) {
        std::size_t const home = table->Home(slots[next].id);
        if (table->Distance(home, next) >= table->Distance(gap, next)) {
            slots[gap].slot = slots[next].slot;
            slots[gap].shelf = slots[next].shelf;
            Publish(slots[gap], slots[next].id, slots[next].note);
            gap = next;
        }
    }
    slots[gap].shelf = nullptr;
    Publish(slots[gap], 0, nullptr);
    --size_;
}

// Five places for every four notes expected: a guess a little short of the notes to come still
// leaves room for them all, and no more, since every place is fresh memory whose pages a large
// document all meets.
void NodeIndex::Numbers::Reserve(std::size_t count) {
    Table* table = table_.load(std::memory_order_relaxed);
    if (table != nullptr && 8 * count <= 7 * table->capacity) return;
    Grow(std::max<std::size_t>(16, count + count / 4));
}

// The outgrown table's pages after its first go back to the system, once it is as large as a
// huge page; a find still reading it meets empty places there and tries again. Giving back a
// smaller one would cost more than it frees: the tables outgrown on the way to a huge page hold
// less than one together, and taking pages back flushes the address cache of every thread of
// the process.
void NodeIndex::Numbers::Grow(std::size_t capacity) {
    Table* fresh = MakeTable(capacity);
    Table* old = table_.load(std::memory_order_relaxed);
    if (old != nullptr) {
        Filing* slots = fresh->Slots();
        for (std::size_t k = 0; k < old->capacity; ++k) {
            Filing const& filing = old->Slots()[k];
            if (filing.note == nullptr) continue;
            std::size_t i = fresh->Home(filing.id);
            while (slots[i].note != nullptr) i = fresh->Next(i);
            slots[i] = filing;
        }
    }
    table_.store(fresh, std::memory_order_release);
    if (old == nullptr) return;
    auto const page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    if (old->bytes >= kHugePage)
        madvise(reinterpret_cast<char*>(old) + page, old->bytes - page, MADV_DONTNEED);
    outgrown_.push_back(old);
}

void NodeIndex::Reserve(std::size_t count) {
    std::lock_guard guard(lock_);
    {
        StRewriting rewriting(sequence_);
        ids_.Reserve(count);
    }
    names_.reserve(count);
}

void NodeIndex::Prefetch(std::span<std::string_view const> names,
                         std::span<std::uint32_t const> numbers) const {
    std::lock_guard guard(lock_);
    for (std::string_view name : names)
        if (!name.empty()) names_.prefetch<absl::string_view>(absl::string_view(name.data(), name.size()));
    for (std::uint32_t number : numbers)
        if (number != 0) ids_.Prefetch(number);
}

void NodeIndex::Add(Node* note) {
    if (note != nullptr)
        File(note, note->GetWeftwanderID(), FiledByName(note) ? note->Name() : std::string());
}

// A member filed again keeps its filing and takes the name it has now. Most notes are the first
// of their number, filed with one probe of the table.
void NodeIndex::File(Node* note, std::uint32_t id, std::string const& name) {
    std::lock_guard guard(lock_);
    if (document_ == nullptr) document_ = note->GetHypertext();
    auto [first, fresh] = [&] {
        StRewriting rewriting(sequence_);
        return ids_.Insert(id, note);
    }();
    Filing const* filing = first;
    if (!fresh) {
        filing = FilingOf(id, note);
        if (filing != nullptr)
            UnfileName(*filing);
        else
            filing = &sharedIDs_[id].emplace_back(Filing{id, 0, note, nullptr});
    }
    FileName(note, *filing, name);
}

// The first note filed under a number gives way to the next one filed under it.
void NodeIndex::Remove(Node* note) {
    if (note == nullptr) return;
    std::uint32_t const id = note->GetWeftwanderID();
    std::lock_guard guard(lock_);
    Filing* first = ids_.Find(id);
    if (first == nullptr) return;
    auto shared = sharedIDs_.find(id);
    if (first->note == note) {
        UnfileName(*first);
        StRewriting rewriting(sequence_);
        if (shared == sharedIDs_.end()) {
            ids_.Erase(first);
            return;
        }
        Filing const& next = shared->second.front();
        first->slot = next.slot;
        first->shelf = next.shelf;
        Numbers::Publish(*first, id, next.note);
        shared->second.erase(shared->second.begin());
    } else if (shared != sharedIDs_.end()) {
        auto member = std::find_if(shared->second.begin(), shared->second.end(),
                                   [note](Filing const& filing) { return filing.note == note; });
        if (member == shared->second.end()) return;
        UnfileName(*member);
        shared->second.erase(member);
    }
    if (shared != sharedIDs_.end() && shared->second.empty()) sharedIDs_.erase(shared);
}

NodeIndex::Filing const* NodeIndex::FilingOf(std::uint32_t id, Node const* note) const {
    Filing const* first = ids_.Find(id);
    if (first == nullptr) return nullptr;
    if (first->note == note) return first;
    auto shared = sharedIDs_.find(id);
    if (shared == sharedIDs_.end()) return nullptr;
    for (Filing const& filing : shared->second)
        if (filing.note == note) return &filing;
    return nullptr;
}

// The name is read before the lock is taken, since notes are never read under it; a note that
// is not a member is left alone.
void NodeIndex::Renamed(Node* note) {
    if (note == nullptr) return;
    note = note->GetOriginal();
    if (!FiledByName(note)) return;
    std::string name = note->Name();
    std::uint32_t const id = note->GetWeftwanderID();
    std::lock_guard guard(lock_);
    Filing const* filing = FilingOf(id, note);
    if (filing == nullptr) return;
    UnfileName(*filing);
    FileName(note, *filing, name);
}

void NodeIndex::FileName(Node* note, Filing const& filing, std::string const& name) {
    if (name.empty()) return;
    ++refilings_;
    auto shelf = names_.try_emplace(name).first;
    filing.shelf = &*shelf;
    filing.slot = static_cast<std::uint32_t>(shelf->second.Add(note, filing.id));
}

void NodeIndex::UnfileName(Filing const& filing) {
    if (filing.shelf == nullptr) return;
    ++refilings_;
    Shelf& shelf = filing.shelf->second;
    if (auto [moved, id] = shelf.Remove(filing.slot); moved != nullptr)
        FilingOf(id, moved)->slot = filing.slot;
    if (shelf.size() == 0) names_.erase(names_.find(filing.shelf->first));
    filing.shelf = nullptr;
}

// Without the lock: the table is read between two readings of the sequence, again when a change
// came between them.
Node* NodeIndex::Find(std::uint32_t id) const {
    for (int tries = 0;; ++tries) {
        std::uint64_t const before = sequence_.load(std::memory_order_acquire);
        if ((before & 1) == 0) {
            Node* note = ids_.NoteOf(id);
            if (sequence_.load(std::memory_order_acquire) == before) return note;
        }
        if (tries > 64) std::this_thread::yield();
    }
}

Node* NodeIndex::Find(std::uint32_t id, std::string const& creator) const {
    std::vector<Node*> candidates;
    {
        std::lock_guard guard(lock_);
        Filing const* first = ids_.Find(id);
        if (first == nullptr) return nullptr;
        candidates.push_back(first->note);
        if (auto shared = sharedIDs_.find(id); shared != sharedIDs_.end())
            for (Filing const& filing : shared->second) candidates.push_back(filing.note);
    }
    for (Node* note : candidates) {
        NodeID identity = note->GetID();
        if (identity.GetID() == id && identity.GetCreator() == creator) return note;
    }
    return nullptr;
}

std::vector<Node*> NodeIndex::Named(std::string const& name) const {
    std::vector<Node*> notes;
    std::lock_guard guard(lock_);
    auto shelf = names_.find(name);
    if (shelf == names_.end()) return notes;
    for (std::size_t slot = 0; slot < shelf->second.size(); ++slot) notes.push_back(shelf->second.at(slot));
    return notes;
}

// Most names belong to one note, which only has to be in the tree; only notes that share a
// name are put in document order. Either answer is kept for as long as the tree stays.
Node* NodeIndex::Find(std::string const& name) const {
    Hypertext* document = nullptr;
    std::uint64_t changes = 0;
    std::uint64_t refilings = 0;
    {
        std::lock_guard guard(lock_);
        auto shelf = names_.find(name);
        if (shelf == names_.end()) return nullptr;
        document = document_;
        if (document == nullptr) {
            if (shelf->second.size() == 1) return nullptr;
        } else {
            changes = treeChanges_.load(std::memory_order_acquire);
            if (Node* first = nullptr; shelf->second.Found(changes, first)) return first;
            if (shelf->second.size() == 1) {
                Node* only = shelf->second.at(0);
                Node* top = only;
                while (top->Father() != nullptr && top->Father() != top) top = top->Father();
                if (top != document->Root()) return nullptr;
                shelf->second.Keep(changes, only);
                return only;
            }
            refilings = refilings_;
        }
    }
    Node* first = FirstInDocument(Named(name));
    if (document == nullptr) return first;
    std::lock_guard guard(lock_);
    auto shelf = names_.find(name);
    if (shelf != names_.end() && refilings_ == refilings && treeChanges_.load(std::memory_order_acquire) == changes)
        shelf->second.Keep(changes, first);
    return first;
}

// Only notes of the name are looked at, so a parent with many children costs nothing; the
// children are walked only when the parent holds several notes of the name.
Node* NodeIndex::FindChild(Node const* parent, std::string const& name) const {
    if (parent == nullptr) return nullptr;
    std::vector<Node*> children;
    for (Node* note : Named(name)) {
        if (note->Father() == parent) children.push_back(note);
        for (Node* alias : note->Aliases())
            if (alias->Father() == parent && alias->Name() == name) children.push_back(alias);
    }
    if (children.size() < 2) return children.empty() ? nullptr : children.front();
    std::unordered_set<Node const*> among(children.begin(), children.end());
    for (Node* child = parent->Son(); child != nullptr; child = child->Brother())
        if (among.contains(child)) return child;
    return nullptr;
}

Node* NodeIndex::FindPrototype(std::string const& name) const {
    Node* note = Find(name);
    if (note == nullptr) return nullptr;
    return IsPrototype(note) ? note : SlowFindPrototype(name);
}

// Walks down from the root, at each level into the first child (in order) that leads to one
// of the notes; the first note met is the first in document order.
Node* NodeIndex::FirstInDocument(std::vector<Node*> const& notes) const {
    Hypertext* document = Document();
    Node* root = document != nullptr ? document->Root() : nullptr;
    if (root == nullptr) return nullptr;
    std::vector<std::vector<Node*>> lineages;
    for (Node* note : notes) {
        std::vector<Node*> lineage = Lineage(note);
        if (lineage.front() == root) lineages.push_back(std::move(lineage));
    }
    if (lineages.empty()) return nullptr;
    for (std::size_t depth = 0; lineages.size() > 1; ++depth) {
        for (auto const& lineage : lineages)
            if (lineage.size() == depth + 1) return lineage.back();
        std::unordered_set<Node const*> ways;
        for (auto const& lineage : lineages) ways.insert(lineage[depth + 1]);
        Node* way = lineages.front()[depth + 1];
        if (ways.size() > 1)
            for (Node* child = lineages.front()[depth]->Son(); child != nullptr; child = child->Brother())
                if (ways.contains(child)) {
                    way = child;
                    break;
                }
        std::erase_if(lineages, [&](auto const& lineage) { return lineage[depth + 1] != way; });
    }
    return lineages.front().back();
}

Node* NodeIndex::SlowFind(std::string const& name) const {
    return HypertextFacade(Document()).First([&name](Node* note) { return note->Name() == name; });
}

Node* NodeIndex::SlowFindPrototype(std::string const& name) const {
    return HypertextFacade(Document()).First([&name](Node* note) {
        return IsPrototype(note) && note->Name() == name;
    });
}

bool NodeIndex::SharesNumbers() const {
    std::lock_guard guard(lock_);
    return !sharedIDs_.empty();
}

Hypertext* NodeIndex::Document() const {
    std::lock_guard guard(lock_);
    return document_;
}

bool NodeIndex::Has(Node const* note) const {
    if (note == nullptr) return false;
    std::uint32_t const id = note->GetWeftwanderID();
    std::lock_guard guard(lock_);
    return FilingOf(id, note) != nullptr;
}

}  // namespace weft
