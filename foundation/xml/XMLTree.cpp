/*
 * Builds a tree whose items, packed contents and names are placed in arenas. A caller notes Now()
 * before Add(), may then give the item its content, and can pass that position to Forget(), which
 * unlinks the item and rewinds the arena. Names sit in a second arena that is not rewound, so
 * interned pointers outlast forgotten items.
 */
#include "foundation/xml/XMLTree.h"

#include <cstring>
#include <functional>
#include <new>

#include "foundation/xml/PackedLength.h"
#include "foundation/xml/RecentNameSlot.h"

namespace weft {

XMLTree::XMLTree(std::string_view namespaceName, std::string_view kind)
    : XMLItem(namespaceName, kind, nullptr) {}

// The items in the arena must be gone before the arena.
XMLTree::~XMLTree() {
    // Left to the base destructor, this would come too late: members such as arena_ are destroyed
    // before it runs.
    DestroyChildren();
}

std::size_t XMLTree::NameHash::operator()(NameKey const& key) const {
    std::hash<std::string_view> hash;
    return hash(key.first) * 31 + hash(key.second);
}

XMLItem::Name const* XMLTree::Intern(std::string_view namespaceName, std::string_view kind) {
    // A reference, so the returns below also refill the slot. The slot depends on kind alone,
    // hence the check of both parts.
    Name const*& recent = recent_[RecentNameSlot(kind, recent_.size())];
    if (recent != nullptr && recent->kind == kind && recent->nameSpace == namespaceName) return recent;
    auto found = names_.find(NameKey(namespaceName, kind));
    if (found != names_.end()) return recent = found->second;
    // One block holds the Name and then its characters, unterminated: "ab" and "note" take
    // sizeof(Name) + 6 bytes, with kind starting at offset 2.
    void* room = namesArena_.Allocate(sizeof(Name) + namespaceName.size() + kind.size(), alignof(Name));
    char* bytes = static_cast<char*>(room) + sizeof(Name);
    if (!namespaceName.empty()) std::memcpy(bytes, namespaceName.data(), namespaceName.size());
    if (!kind.empty()) std::memcpy(bytes + namespaceName.size(), kind.data(), kind.size());
    auto* name = new (room) Name{std::string_view(bytes, namespaceName.size()),
                                 std::string_view(bytes + namespaceName.size(), kind.size())};
    // The key views the arena's copy, since the caller's characters may not last.
    names_.emplace(NameKey(name->nameSpace, name->kind), name);
    return recent = name;
}

XMLItem* XMLTree::Add(XMLItem* parent, std::string_view namespaceName, std::string_view kind) {
    Name const* name = Intern(namespaceName, kind);
    auto* item = new (arena_.Allocate(sizeof(XMLItem), alignof(XMLItem))) XMLItem(InArena{}, name, parent);
    parent->Append(item);
    return item;
}

void XMLTree::Forget(XMLItem* item, XMLArena::Position added) {
    XMLItem* parent = item->Parent();
    // Brothers form a ring in which the last child points to the first, so an only child is its
    // own brother. Otherwise the elder takes over the link to the first and becomes last.
    if (item->brother_.Get() == item) {
        parent->lastChild_ = nullptr;
    } else {
        XMLItem* elder = item->ElderBrother();
        elder->brother_ = item->brother_;
        parent->lastChild_ = elder;
    }
    item->brother_ = {};
    item->Discard();
    arena_.Rewind(added);
}

// Stored at the alignment the mark of a heap content needs, and no more.
void XMLTree::SetContent(XMLItem* item, std::string_view attributes, std::string_view text) {
    item->FreeContent();
    if (attributes.empty() && text.empty()) return;
    std::uint32_t attributesSize = packed::Checked(attributes.size());
    std::uint32_t textSize = packed::Checked(text.size());
    // Two lengths come first, then the attributes, then the text, with no separators.
    std::size_t size =
        packed::LengthSize(attributesSize) + packed::LengthSize(textSize) + attributesSize + textSize;
    char* content = static_cast<char*>(arena_.Allocate(size, 2));
    char* at = packed::WriteLength(packed::WriteLength(content, attributesSize), textSize);
    if (!attributes.empty()) std::memcpy(at, attributes.data(), attributes.size());
    if (!text.empty()) std::memcpy(at + attributes.size(), text.data(), text.size());
    item->content_ = MarkedPointer<char>(content, false);
}

}  // namespace weft
