#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/node_hash_map.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/values/SmallBlocksAllocator.h"

namespace weft {

class Hypertext;
class Node;

// A document's index of notes by identity number, by membership and by name, kept exact at
// every addition, removal and rename, so no lookup walks the notes. Aliases and adornments
// are found by identity but not by name. Every read and change takes the index's lock;
// notes are never read under it.
class NodeIndex : public std::enable_shared_from_this<NodeIndex> {
public:
    NodeIndex() = default;
    virtual ~NodeIndex() = default;
    NodeIndex(NodeIndex const&) = delete;
    NodeIndex& operator=(NodeIndex const&) = delete;

    virtual void Add(Node* note);
    // Files a note that is about to be named by its identity only; naming it files the name.
    void AddUnnamed(Node* note);
    // Makes room for that many notes, so filing them grows nothing.
    void Reserve(std::size_t count);
    // Brings into the cache the places where notes of these names are about to be filed: a batch
    // of notes then waits for memory once, not once per note.
    void Prefetch(std::span<std::string_view const> names) const;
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
    // The document's tree is about to change: a first note kept for a shared name is found afresh.
    void TreeChanging() { treeChanges_.fetch_add(1, std::memory_order_acq_rel); }

private:
    // The notes filed under one name, in no order; one note needs no allocation. A name shared by
    // several notes also keeps the one first in document order, found when the document's tree
    // had seen that many changes, so finding it again costs nothing while the tree stays.
    class Shelf {
    public:
        std::size_t size() const { return first_ == nullptr ? 0 : 1 + (others_ ? others_->notes.size() : 0); }
        Node* at(std::size_t slot) const { return slot == 0 ? first_ : others_->notes[slot - 1]; }
        // Answers the note's slot.
        std::size_t Add(Node* note);
        // Empties the slot with the last note; answers that note, now in the slot, if any.
        Node* Remove(std::size_t slot);
        // The first in document order, when found at that count of changes; false otherwise.
        bool Found(std::uint64_t changes, Node*& first) const;
        void Keep(std::uint64_t changes, Node* first) const;

    private:
        struct Others {
            std::vector<Node*> notes;
            std::optional<std::uint64_t> foundAt;
            Node* found = nullptr;
        };
        Node* first_ = nullptr;
        std::unique_ptr<Others> others_;
    };
    // Filings point into it, so its entries must stay where they are; a document files a name
    // for nearly every note, so the entries come from the model's small blocks.
    using Names =
        absl::node_hash_map<std::string, Shelf, absl::container_internal::hash_default_hash<std::string>,
                            absl::container_internal::hash_default_eq<std::string>,
                            SmallBlocksAllocator<std::pair<std::string const, Shelf>>>;
    // Where a member is filed, so removing it touches only its own entries.
    struct Filing {
        std::uint32_t id = 0;
        std::uint32_t slot = 0;
        Names::value_type* shelf = nullptr;
    };

    // Files the note under its number and, unless empty, the name.
    void File(Node* note, std::string const& name);
    void FileName(Node* note, Filing& filing, std::string const& name);
    void UnfileName(Filing& filing);
    void UnfileID(Node* note, std::uint32_t id);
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
    // The tables hold an entry or more for every note: see SmallBlocksAllocator. Identities and
    // addresses come in runs, so the keys are mixed by a full hash: a hash that kept runs in
    // neighbouring slots let runs overlap and lengthened every probe.
    template <typename Key, typename Value>
    using Table = absl::flat_hash_map<Key, Value, absl::Hash<Key>, std::equal_to<Key>,
                                      SmallBlocksAllocator<std::pair<Key const, Value>>>;
    Table<Node const*, Filing> members_;
    // The first note filed under each number, and in order of filing, any later notes that
    // share it (they differ by creator).
    Table<std::uint32_t, Node*> ids_;
    absl::flat_hash_map<std::uint32_t, std::vector<Node*>> sharedIDs_;
    Names names_;
};

}  // namespace weft
