#pragma once

#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "foundation/xml/XMLArena.h"
#include "foundation/xml/XMLItem.h"

namespace weft {

// The root of a tree whose other items, whose names and whose texts live in arenas, as the
// reader and Copy() build it: each name is stored once, and destroying the root frees the tree
// in a few large blocks. Items added later with new are still deleted one by one.
class XMLTree final : public XMLItem {
public:
    XMLTree(std::string_view namespaceName, std::string_view kind);
    ~XMLTree() override;

    // A new last child of parent, an item of this tree.
    XMLItem* Add(XMLItem* parent, std::string_view namespaceName, std::string_view kind);
    // Gives an item of this tree that has no attributes and no text yet its attributes (a packed
    // run) and text.
    void SetContent(XMLItem* item, std::string_view attributes, std::string_view text);
    // Gives back the memory kept for more items, once the tree is built; more may still be added.
    void Complete() { arena_.GiveBackRest(); }
    // The name's local part as the tree keeps it, for as long as the tree lives.
    std::string_view KeptKind(std::string_view namespaceName, std::string_view kind) {
        return Intern(namespaceName, kind)->kind;
    }
    // Where the tree stands before its next item is added.
    XMLArena::Position Now() const { return arena_.Now(); }
    // Takes out the last child of its parent, which was added at that position, with everything
    // it holds; what was added since is reused for the items that follow.
    void Forget(XMLItem* item, XMLArena::Position added);

private:
    using NameKey = std::pair<std::string_view, std::string_view>;
    struct NameHash {
        std::size_t operator()(NameKey const& key) const;
    };
    Name const* Intern(std::string_view namespaceName, std::string_view kind);

    XMLArena arena_;
    // Names outlive the items that first used them, so they are kept apart from the items.
    XMLArena namesArena_;
    // Keyed by views of the names they hold.
    std::unordered_map<NameKey, Name const*, NameHash> names_;
    // A document uses a handful of names over and over; these are found without hashing them.
    std::array<Name const*, 32> recent_{};
};

}  // namespace weft
