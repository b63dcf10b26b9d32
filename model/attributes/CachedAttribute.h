#pragma once

#include "model/attributes/BasicAttribute.h"

namespace weft {

// A read-only count computed afresh on every read. One held value is shared by all notes and
// replaced when the count changes; a reader keeps the value it was handed however often
// other threads replace the held one.
class CachedAttribute : public ReadOnlyAttribute {
public:
    CachedAttribute(std::string const& name, Attribute* parent, bool editable, Type type)
        : ReadOnlyAttribute(name, parent, editable, type) {}

    ValueRef ValueFor(Node const* note) const override;
    virtual long DoGetValue(Node const* note) const { return 0; }

private:
    mutable std::recursive_mutex heldLock_;
    mutable ValueRef held_;
};

// The children of the source note that are not adornments.
class ChildCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

class AdornmentCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// The length in bytes of the note's text.
class TextLengthAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

class WordCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// The pictures attached to the note's rich text.
class ImageCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// The notes below the source note that are not adornments, at every level.
class DescendantCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// The note's place in the document's last numbering in outline order.
class OutlineOrderAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// Steps from the note up to the root: 0 for the root.
class OutlineDepthAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// The note's place among its siblings, counted from 1.
class SiblingOrderAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

}  // namespace weft
