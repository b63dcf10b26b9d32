#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/text/UnicodeString.h"
#include "foundation/xml/XMLAttributes.h"

namespace weft {

// One element of a parsed XML document: its kind (local name), namespace, attributes, the
// character data directly inside it, and its children, which it owns.
class XMLItem {
public:
    using ChildList = std::vector<std::unique_ptr<XMLItem>>;
    using Closure = std::function<void(XMLItem*)>;

    // With a parent, the new item is appended to the parent's children and belongs to it,
    // so an item given a parent must be made with new.
    XMLItem(std::string const& namespaceName, std::string const& kind, XMLItem* parent);
    XMLItem(std::string const& kind, XMLItem* parent);
    XMLItem(XMLItem const&) = delete;
    XMLItem& operator=(XMLItem const&) = delete;
    virtual ~XMLItem();

    // A deep copy without a parent.
    virtual std::unique_ptr<XMLItem> Copy() const;
    virtual XMLItem* Parent() const { return parent_; }
    virtual bool IsRoot() const { return parent_ == nullptr; }
    virtual XMLItem* Son() const { return children_.empty() ? nullptr : children_.front().get(); }
    virtual XMLItem* Brother() const { return brother_; }
    virtual XMLItem* ElderBrother() const { return elderBrother_; }
    virtual XMLItem* LastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    // The first child of that kind (namespaces are not compared), or none.
    virtual XMLItem* First(std::string const& kind) const;
    // The first younger sibling of that kind, or none.
    virtual XMLItem* Next(std::string const& kind) const;
    virtual int Descendants() const;
    virtual ChildList const& Children() const { return children_; }
    virtual bool Is(std::string const& kind) const { return kind_ == kind; }
    virtual std::string const& Kind() const { return kind_; }
    virtual int ChildCount() const;
    virtual std::string const& Text() const { return text_; }
    // Trimmed of white space and line ends; "encoding error" for text that is not UTF-8.
    virtual std::string TrimmedText() const;
    virtual UnicodeString UnicodeText() const { return UnicodeString(text_); }
    virtual int TextAsInt() const;
    // Alternating names and values, ending with a null or empty name.
    virtual void SetAttributes(char const** pairs);
    virtual void AddAttribute(std::string const& name, std::string const& value) {
        attributes_.Add(name, value);
    }
    virtual void AddText(char const* bytes, unsigned int length) { text_.append(bytes, length); }
    virtual void AddText(std::string const& text) { text_ += text; }
    virtual bool Has(std::string const& name) const { return attributes_.Has(name); }
    virtual std::string const& Get(std::string const& name) const { return attributes_.Get(name); }
    // Numbers are read as a text stream reads them: leading blanks skipped, then a sign and the
    // longest number, the rest ignored; anything that is not such a number, or does not fit, is 0.
    virtual int GetLong(std::string const& name) const;
    virtual unsigned int GetUnsignedLong(std::string const& name) const;
    virtual double GetDouble(std::string const& name) const;
    virtual PColor GetColor(std::string const& name) const { return PColor(Get(name)); }
    // "true" and "1" are true, "false", "0" and "" false; any other text is true when it reads as a
    // non-zero whole number.
    virtual bool GetBoolean(std::string const& name) const;
    virtual void Set(std::string const& name, std::string const& value) { attributes_.Add(name, value); }
    virtual XMLAttributes const& Attributes() const { return attributes_; }
    virtual void ApplyToChildren(Closure const& closure) const;
    virtual void ApplyToEach(std::string const& kind, Closure const& closure) const;
    // Appends the item, which now belongs to this one; its parent link is left as it is.
    virtual XMLItem* AddChild(std::unique_ptr<XMLItem> item);

    std::string const& Namespace() const { return namespace_; }

private:
    friend class XMLReader;
    // Names straight from the parser's buffer, each copied once.
    struct FromParser {};
    XMLItem(FromParser, std::string_view namespaceName, std::string_view kind, XMLItem* parent);

    XMLItem* parent_ = nullptr;
    XMLItem* brother_ = nullptr;
    XMLItem* elderBrother_ = nullptr;
    ChildList children_;
    XMLAttributes attributes_;
    std::string kind_;
    std::string namespace_;
    std::string text_;
};

}  // namespace weft
