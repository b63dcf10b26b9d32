#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/graphics/PColor.h"
#include "foundation/text/UnicodeString.h"
#include "foundation/xml/XMLAttributes.h"

namespace weft {

// One element of a parsed XML document: its kind (local name), namespace, attributes, the
// character data directly inside it, and its children, which it owns.
//
// Documents hold millions of items, so an item is small: its names are shared within its tree,
// and its attributes and text are one packed block. Items a reader or a copy makes live in their
// tree's arena (see XMLTree); items made with new are deleted by their parent. Texts, names and
// attribute values are handed out as views, valid until the item is next changed.
class XMLItem {
public:
    using Closure = std::function<void(XMLItem*)>;

    // The children in order, along the sibling links.
    class ChildRange {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = XMLItem*;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = XMLItem*;

            Iterator() = default;
            explicit Iterator(XMLItem* item) : item_(item) {}
            XMLItem* operator*() const { return item_; }
            Iterator& operator++() {
                item_ = item_->Brother();
                return *this;
            }
            Iterator operator++(int) {
                Iterator was = *this;
                ++*this;
                return was;
            }
            bool operator==(Iterator const&) const = default;

        private:
            XMLItem* item_ = nullptr;
        };

        explicit ChildRange(XMLItem const* parent) : parent_(parent) {}
        Iterator begin() const { return Iterator(parent_->Son()); }
        Iterator end() const { return Iterator(); }
        std::size_t size() const { return static_cast<std::size_t>(parent_->ChildCount()); }
        bool empty() const { return parent_->LastChild() == nullptr; }

    private:
        XMLItem const* parent_;
    };

    // With a parent, the new item is appended to the parent's children and belongs to it,
    // so an item given a parent must be made with new.
    XMLItem(std::string_view namespaceName, std::string_view kind, XMLItem* parent);
    XMLItem(std::string_view kind, XMLItem* parent);
    XMLItem(XMLItem const&) = delete;
    XMLItem& operator=(XMLItem const&) = delete;
    virtual ~XMLItem();

    // A deep copy without a parent.
    virtual std::unique_ptr<XMLItem> Copy() const;
    virtual XMLItem* Parent() const { return parent_; }
    virtual bool IsRoot() const { return parent_ == nullptr; }
    virtual XMLItem* Son() const { return lastChild_ ? lastChild_->brother_.Get() : nullptr; }
    virtual XMLItem* Brother() const { return brother_.Marked() ? nullptr : brother_.Get(); }
    // Found by going round the siblings, which only link forwards.
    virtual XMLItem* ElderBrother() const;
    virtual XMLItem* LastChild() const { return lastChild_; }
    // The first child of that kind (namespaces are not compared), or none.
    virtual XMLItem* First(std::string_view kind) const;
    // The first younger sibling of that kind, or none.
    virtual XMLItem* Next(std::string_view kind) const;
    virtual int Descendants() const;
    virtual ChildRange Children() const { return ChildRange(this); }
    virtual bool Is(std::string_view kind) const { return Kind() == kind; }
    virtual std::string_view Kind() const { return name_.Get()->kind; }
    virtual int ChildCount() const;
    virtual std::string_view Text() const;
    // Trimmed of white space and line ends; "encoding error" for text that is not UTF-8.
    virtual std::string TrimmedText() const;
    virtual UnicodeString UnicodeText() const { return UnicodeString(std::string(Text())); }
    virtual int TextAsInt() const;
    // Alternating names and values, ending with a null or empty name.
    virtual void SetAttributes(char const** pairs);
    virtual void AddAttribute(std::string_view name, std::string_view value) { Set(name, value); }
    virtual void AddText(char const* bytes, unsigned int length) { AddText(std::string_view(bytes, length)); }
    virtual void AddText(std::string_view text);
    virtual bool Has(std::string_view name) const;
    virtual std::string_view Get(std::string_view name) const;
    // Numbers are read as a text stream reads them: leading blanks skipped, then a sign and the
    // longest number, the rest ignored; anything that is not such a number, or does not fit, is 0.
    virtual int GetLong(std::string_view name) const;
    // A value's text read as GetLong reads it.
    static int ReadLong(std::string_view text);
    virtual unsigned int GetUnsignedLong(std::string_view name) const;
    virtual double GetDouble(std::string_view name) const;
    virtual PColor GetColor(std::string_view name) const { return PColor(std::string(Get(name))); }
    // "true" and "1" are true, "false", "0" and "" false; any other text is true when it reads as a
    // non-zero whole number.
    virtual bool GetBoolean(std::string_view name) const;
    virtual void Set(std::string_view name, std::string_view value);
    virtual XMLAttributes Attributes() const { return XMLAttributes::Viewing(AttributeRun()); }
    virtual void ApplyToChildren(Closure const& closure) const;
    virtual void ApplyToEach(std::string_view kind, Closure const& closure) const;
    // Appends the item, which now belongs to this one; its parent link is left as it is.
    virtual XMLItem* AddChild(std::unique_ptr<XMLItem> item);

    std::string_view Namespace() const { return name_.Get()->nameSpace; }

private:
    friend class XMLTree;

    struct Name {
        std::string_view nameSpace;
        std::string_view kind;
    };
    // An item's packed attributes and its text, as its content holds them after their lengths.
    struct Content {
        std::string_view attributes;
        std::string_view text;
    };
    // A pointer with a mark in its lowest bit, which the alignment of what it points to leaves free.
    template <typename T>
    class MarkedPointer {
    public:
        MarkedPointer() = default;
        MarkedPointer(T* pointer, bool mark) : bits_(reinterpret_cast<std::uintptr_t>(pointer) | mark) {}
        T* Get() const { return reinterpret_cast<T*>(bits_ & ~std::uintptr_t(1)); }
        bool Marked() const { return bits_ & 1; }

    private:
        std::uintptr_t bits_ = 0;
    };
    struct InArena {};

    XMLItem(InArena, Name const* name, XMLItem* parent);
    // Links child in as the last child.
    void Append(XMLItem* child);
    // Children are taken apart one by one, without recursion, however deep the tree.
    void DestroyChildren() noexcept;
    // Ends an item whose parent is being destroyed, freeing it unless it lives in an arena.
    void Discard() noexcept;
    Content Contents() const;
    std::string_view AttributeRun() const { return Contents().attributes; }
    // New content on the heap with these attributes and this text followed by more.
    void Replace(std::string_view attributes, std::string_view text, std::string_view more = {});
    void FreeContent() noexcept;

    XMLItem* parent_ = nullptr;
    // The next sibling; the last child points back to the first, marked.
    MarkedPointer<XMLItem> brother_;
    XMLItem* lastChild_ = nullptr;
    // Marked when the item and its name live in an arena; otherwise the item owns its name.
    MarkedPointer<Name const> name_;
    // The lengths of the attributes and of the text (see PackedLength.h), then both. Marked when
    // the item owns it on the heap, where the lengths are in their widest form and the text can
    // grow in place; empty when there are no attributes and no text.
    MarkedPointer<char> content_;
};

}  // namespace weft
