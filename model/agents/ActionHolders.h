#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace weft {

class Attribute;
class Hypertext;
class Node;

// The notes of a document that hold a value of their own of one action attribute (the rule,
// the edict), so that a periodic pass over the notes showing one costs what those notes cost,
// not what the document does: most notes hold none. A note that shows a value without holding
// it inherits it from one that does, through its prototypes, or stands for one as an alias.
//
// Threads. Values are set on any thread; the set has a lock of its own, a leaf lock.
class ActionHolders {
public:
    explicit ActionHolders(std::string name) : name_(std::move(name)) {}
    ActionHolders(ActionHolders const&) = delete;
    ActionHolders& operator=(ActionHolders const&) = delete;

    // Whether the attribute is the one this set follows.
    bool Follows(Attribute const* attribute) const;
    // The note's own value was set (held) or removed.
    void Held(Node* note, bool held);
    // Files the note by the own value it holds, as it joins the document.
    void File(Node* note);
    // The note is destroyed, or leaves for another document.
    void Forget(Node const* note);

    // The notes standing in the document's tree that may show a value, the holders, the notes
    // inheriting from them and their aliases, in outline order; none when the attribute's
    // default gives every note one. The caller holds the structure lock shared.
    std::optional<std::vector<Node*>> Showing(Hypertext const& document);

    // Moves on whenever a note starts or stops holding a value of its own.
    std::uint64_t Generation() const { return generation_; }

    // Whether the note stands in the tree under root, which the caller holds.
    static bool StandsIn(Node const* note, Node const* root);
    // Whether a comes before b in outline order; both stand in one tree, which the caller holds.
    static bool Precedes(Node const* a, Node const* b);

private:
    Attribute const* Definition(Hypertext const& document) const;

    std::string const name_;
    std::mutex lock_;
    std::unordered_set<Node*> holders_;
    std::atomic<std::uint64_t> generation_ = 0;
    // The last notes put in outline order, by address, and that order, kept while the tree has
    // not changed: the tree's exclusive holds then have not moved on.
    std::vector<Node*> orderedSet_;
    std::vector<Node*> ordered_;
    std::uint64_t orderedAt_ = 0;
};

}  // namespace weft
