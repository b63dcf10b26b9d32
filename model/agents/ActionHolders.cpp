#include "model/agents/ActionHolders.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "model/attributes/Attribute.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

// The top of the tree the note stands in: the root of its document, unless it was taken out.
Node const* TopOf(Node const* note) {
    while (!note->IsRoot()) note = note->Father();
    return note;
}

// Puts notes of one tree in outline order: a note follows its ancestors, and siblings keep the
// order their container holds them in, which only a walk of its children tells. Each container
// is walked once, and only as far as its last child that leads to one of the notes.
void SortInOutlineOrder(std::vector<Node*>& notes) {
    if (notes.size() < 2) return;
    std::unordered_map<Node const*, std::unordered_set<Node const*>> leading;
    for (Node const* note : notes)
        for (Node const* up = note; !up->IsRoot(); up = up->Father())
            if (!leading[up->Father()].insert(up).second) break;
    std::unordered_map<Node const*, std::size_t> place;
    for (auto const& [container, children] : leading) {
        std::size_t left = children.size();
        std::size_t at = 0;
        for (Node const* child = container->Son(); child != nullptr && left > 0;
             child = child->Brother(), ++at)
            if (children.contains(child)) {
                place[child] = at;
                --left;
            }
    }
    // Each note's places from the top down: an ancestor's are a prefix of its descendants'.
    std::vector<std::pair<std::vector<std::size_t>, Node*>> keyed;
    keyed.reserve(notes.size());
    for (Node* note : notes) {
        std::vector<std::size_t> key;
        for (Node const* up = note; !up->IsRoot(); up = up->Father()) key.push_back(place[up]);
        std::reverse(key.begin(), key.end());
        keyed.emplace_back(std::move(key), note);
    }
    std::sort(keyed.begin(), keyed.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < notes.size(); ++i) notes[i] = keyed[i].second;
}

}  // namespace

Attribute const* ActionHolders::Definition(Hypertext const& document) const {
    return document.GetAttribute(name_);
}

// Most values set are of other kinds: the type is asked first.
bool ActionHolders::Follows(Attribute const* attribute) const {
    return attribute != nullptr && attribute->IsAction() && attribute->Name() == name_;
}

void ActionHolders::Held(Node* note, bool held) {
    std::lock_guard guard(lock_);
    if (held ? holders_.insert(note).second : holders_.erase(note) > 0) ++generation_;
}

void ActionHolders::File(Node* note) {
    Hypertext const* document = note->GetHypertext();
    if (document == nullptr) return;
    Attribute const* definition = Definition(*document);
    if (definition != nullptr && definition->IsValid() && note->DoGetImmediate(definition)) Held(note, true);
}

void ActionHolders::Forget(Node const* note) {
    std::lock_guard guard(lock_);
    if (holders_.erase(const_cast<Node*>(note)) > 0) ++generation_;
}

std::optional<std::vector<Node*>> ActionHolders::Showing(Hypertext const& document) {
    Attribute const* definition = Definition(document);
    if (definition != nullptr && definition->IsValid() && !definition->GetDefaultValueAsString().empty())
        return std::nullopt;
    std::vector<Node*> notes;
    {
        std::lock_guard guard(lock_);
        if (holders_.empty()) return notes;
        notes.assign(holders_.begin(), holders_.end());
    }
    // Prototypes and originals are read one at a time, with no lock of this set held.
    std::unordered_set<Node*> reached(notes.begin(), notes.end());
    for (std::size_t next = 0; next < notes.size(); ++next) {
        Node const* source = notes[next];
        for (NodeVector const& dependants : {source->Instances(), source->Aliases()})
            for (Node* dependant : dependants)
                if (reached.insert(dependant).second) notes.push_back(dependant);
    }
    Node const* root = document.Root();
    std::erase_if(notes, [root](Node const* note) { return TopOf(note) != root; });

    std::vector<Node*> members = notes;
    std::sort(members.begin(), members.end());
    // The holder of the exclusive lock may change the tree without moving the count on.
    bool const settled = !document.Structure().IsOwner();
    std::uint64_t const at = document.Structure().ExclusiveHolds();
    {
        std::lock_guard guard(lock_);
        if (settled && at == orderedAt_ && members == orderedSet_) return ordered_;
    }
    SortInOutlineOrder(notes);
    if (settled) {
        std::lock_guard guard(lock_);
        orderedSet_ = std::move(members);
        ordered_ = notes;
        orderedAt_ = at;
    }
    return notes;
}

bool ActionHolders::StandsIn(Node const* note, Node const* root) {
    return TopOf(note) == root;
}

bool ActionHolders::Precedes(Node const* a, Node const* b) {
    if (a == b) return false;
    std::unordered_set<Node const*> line;
    for (Node const* up = a;; up = up->Father()) {
        line.insert(up);
        if (up->IsRoot()) break;
    }
    // The child of the common ancestor on b's line, none when a is b's ancestor.
    Node const* below = nullptr;
    Node const* common = b;
    while (!line.contains(common)) {
        if (common->IsRoot()) return false;
        below = common;
        common = common->Father();
    }
    if (common == a) return true;
    if (common == b) return false;
    Node const* above = a;
    while (above->Father() != common) above = above->Father();
    for (Node const* sibling = above->Brother(); sibling != nullptr; sibling = sibling->Brother())
        if (sibling == below) return true;
    return false;
}

}  // namespace weft
