#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/node_hash_map.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/values/SmallBlocksAllocator.h"

namespace weft {

class Hypertext;
class Node;

// A document's index of notes by identity number, by membership and by name, kept exact at
// every addition, removal and rename, so no lookup walks the notes. Aliases and adornments
// are found by identity but not by name. Every change takes the index's lock, and every read
// but a find by number; notes are never read under it.
class NodeIndex : public std::enable_shared_from_this<NodeIndex> {
public:
    NodeIndex() = default;
    virtual ~NodeIndex() = default;
    NodeIndex(NodeIndex const&) = delete;
    NodeIndex& operator=(NodeIndex const&) = delete;

    // Files the note under its identity and the name it has now; a member keeps its filing and
    // takes that name.
    virtual void Add(Node* note);
    // Makes room for that many notes, so filing them grows nothing.
    void Reserve(std::size_t count);
    // Brings into the cache the places where notes of these names and numbers, one of each per
    // note, are about to be filed (an empty name and 0 stand for none): a batch of notes then
    // waits for memory once, not once per note.
    void Prefetch(std::span<std::string_view const> names, std::span<std::uint32_t const> numbers) const;
    // Forgets the note; a note of the same name further on is found from then on.
    virtual void Remove(Node* note);
    // Files the note under the name it has now.
    virtual void Renamed(Node* note);
    // The index is current at every moment: nothing waits to be rebuilt or stopped.
    virtual void Cancel() {}
    virtual bool NeedsUpdate() const { return false; }
    virtual void UpdateIfNeeded() {}
    // The note filed first under the number.
    virtual Node* Find(std::uint32_t id) const;
    virtual Node* Find(std::uint32_t id, std::string const& creator) const;
    // The first note in document order with the name.
    virtual Node* Find(std::string const& name) const;
    // The parent's first child, in sibling order, that has the name: a note filed under it or an
    // alias of one. Adornments are not filed by name and are not found.
    virtual Node* FindChild(Node const* parent, std::string const& name) const;
    // That note when it is a prototype, else the first prototype of the name in document order.
    virtual Node* FindPrototype(std::string const& name) const;
    // The first note in document order with the name, aliases included, by walking the notes.
    virtual Node* SlowFind(std::string const& name) const;
    virtual Node* SlowFindPrototype(std::string const& name) const;
    virtual bool Has(Node const* note) const;
    // Whether two notes are filed under one number.
    bool SharesNumbers() const;
    // The document's tree is about to change: a first note kept for a shared name is found afresh.
    void TreeChanging() { treeChanges_.fetch_add(1, std::memory_order_acq_rel); }

private:
    // The notes filed under one name, in no order. One note is kept as it is, in one word. A
    // name shared by several notes keeps them apart, each after the first with its number beside
    // it, so the one moved by a removal is found among the filings. The lowest bit of the word
    // tells the two apart. A shelf keeps the note a find answered (for one note, only when it
    // was in the tree) and how many changes the tree had seen then, so finding it again costs
    // neither a walk of the tree nor a read of the note while the tree stays.
    class Shelf {
    public:
        Shelf() = default;
        ~Shelf();
        Shelf(Shelf const&) = delete;
        Shelf& operator=(Shelf const&) = delete;

        std::size_t size() const;
        Node* at(std::size_t slot) const;
        // Answers the note's slot.
        std::size_t Add(Node* note, std::uint32_t id);
        // Empties the slot with the last note; answers that note and its number, now in the slot,
        // if any.
        std::pair<Node*, std::uint32_t> Remove(std::size_t slot);
        // The first in document order, when found at that count of changes; false otherwise.
        bool Found(std::uint64_t changes, Node*& first) const;
        void Keep(std::uint64_t changes, Node* first) const;

    private:
        struct Shared {
            Node* first = nullptr;
            std::vector<std::pair<Node*, std::uint32_t>> others;
            Node* found = nullptr;
        };
        // No count of changes the tree reaches.
        static constexpr std::uint64_t kNotFound = ~std::uint64_t{0};
        Shared* shared() const { return (word_ & 1) != 0 ? reinterpret_cast<Shared*>(word_ - 1) : nullptr; }
        Node* first() const;

        std::uintptr_t word_ = 0;
        mutable std::uint64_t foundAt_ = kNotFound;
    };
    // Filings point into it, so its entries must stay where they are; a document files a name
    // for nearly every note, so the entries come from the model's small blocks.
    using Names =
        absl::node_hash_map<std::string, Shelf, absl::container_internal::hash_default_hash<std::string>,
                            absl::container_internal::hash_default_eq<std::string>,
                            SmallBlocksAllocator<std::pair<std::string const, Shelf>>>;
    // A member under its number, and where its name is filed, so removing it touches only its
    // own entries. Only the number is the key.
    struct Filing {
        std::uint32_t id = 0;
        mutable std::uint32_t slot = 0;
        // Null in an empty place of the table of numbers.
        mutable Node* note = nullptr;
        mutable Names::value_type* shelf = nullptr;
    };
    // The first filing under each number, in an open table whose places are read without the
    // index's lock: a find by number reads it between two readings of the index's sequence,
    // which every change of the table makes odd while it lasts, and tries again when they
    // differ. A table outgrown stays mapped, its pages given back, until the index goes, so a
    // find that still reads it reads zeros rather than freed memory.
    class Numbers {
    public:
        Numbers() = default;
        ~Numbers();
        Numbers(Numbers const&) = delete;
        Numbers& operator=(Numbers const&) = delete;

        // Safe without the lock.
        Node* NoteOf(std::uint32_t id) const;
        // Asks the processor to fetch the place where a search for the number starts.
        void Prefetch(std::uint32_t id) const;
        // The rest under the lock, and changes while the sequence is odd.
        Filing* Find(std::uint32_t id) const;
        // The filing under the number, and whether it was made now.
        std::pair<Filing*, bool> Insert(std::uint32_t id, Node* note);
        void Erase(Filing* filing);
        void Reserve(std::size_t count);
        // Sets a place's number and note, which finds read; the rest of a filing only the
        // lock's holder reads.
        static void Publish(Filing const& place, std::uint32_t id, Node* note);

    private:
        // Any number of places, so a table made for the notes a document is expected to hold
        // is not up to twice their size.
        struct Table {
            std::size_t capacity = 0;
            std::size_t bytes = 0;
            Filing* Slots() { return reinterpret_cast<Filing*>(this + 1); }
            Filing const* Slots() const { return reinterpret_cast<Filing const*>(this + 1); }
            // Identities come in runs: a multiplicative hash spreads a run over the table, and
            // its high half, scaled to the table, picks the place (a table of numbers of 32 bits
            // has fewer than 2^32 places).
            std::size_t Home(std::uint32_t id) const {
                std::uint64_t const high = (id * 0x9E3779B97F4A7C15ULL) >> 32;
                return static_cast<std::size_t>((high * capacity) >> 32);
            }
            std::size_t Next(std::size_t place) const { return place + 1 == capacity ? 0 : place + 1; }
            // How many places on from one place another is, going round.
            std::size_t Distance(std::size_t from, std::size_t to) const {
                return to >= from ? to - from : to + capacity - from;
            }
        };
        static Table* MakeTable(std::size_t capacity);
        void Grow(std::size_t capacity);

        std::atomic<Table*> table_{nullptr};
        std::size_t size_ = 0;
        std::vector<Table*> outgrown_;
    };
    // Files the note under its number and, unless empty, the name.
    void File(Node* note, std::uint32_t id, std::string const& name);
    void FileName(Node* note, Filing const& filing, std::string const& name);
    void UnfileName(Filing const& filing);
    // The note's filing under the number, or null.
    Filing const* FilingOf(std::uint32_t id, Node const* note) const;
    // The notes filed under the name.
    std::vector<Node*> Named(std::string const& name) const;
    // The note among these that comes first in document order; null when none is in the tree.
    Node* FirstInDocument(std::vector<Node*> const& notes) const;
    Hypertext* Document() const;

    mutable std::mutex lock_;
    Hypertext* document_ = nullptr;
    // Counts the changes of filed names, so a first note found while one changed is not kept.
    std::uint64_t refilings_ = 0;
    std::atomic<std::uint64_t> treeChanges_{0};
    // A note is filed under the number it has when it joins: its number changes only while it
    // is out of the index, so a member is found by reading its number before the lock is taken.
    // The first note filed under each number is in the table, and in order of filing, any later
    // notes that share it (they differ by creator).
    Numbers ids_;
    // Odd while the table of numbers changes.
    std::atomic<std::uint64_t> sequence_{0};
    absl::flat_hash_map<std::uint32_t, std::vector<Filing>> sharedIDs_;
    Names names_;
};

}  // namespace weft
