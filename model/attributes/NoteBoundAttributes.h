#pragma once

#include <functional>
#include <string>

#include "model/attributes/BasicAttribute.h"
#include "model/attributes/CachedAttribute.h"

namespace weft {

// "/" and the name of each note from the top-level ancestor down; empty for the root.
class PathAttribute : public ReadOnlyAttribute {
public:
    PathAttribute(std::string const& name, Attribute* parent)
        : ReadOnlyAttribute(name, parent, false, kString) {}
    ValueRef ValueFor(Node const* note) const override;

private:
    mutable std::recursive_mutex heldLock_;
    mutable ValueRef held_;
};

// The note's display name, made afresh on every read.
class DisplayNameAttribute : public ReadOnlyAttribute {
public:
    DisplayNameAttribute(std::string const& name, Attribute* parent, bool editable, Type type)
        : ReadOnlyAttribute(name, parent, editable, type) {}
    ValueRef ValueFor(Node const* note) const override;

private:
    mutable std::recursive_mutex heldLock_;
    mutable ValueRef held_;
};

// The path of the note's page below the export folder, as the exporter names it.
class ExportPathAttribute : public ReadOnlyAttribute {
public:
    ExportPathAttribute(std::string const& name, Attribute* parent, bool editable, Type type)
        : ReadOnlyAttribute(name, parent, editable, type) {}
    ValueRef ValueFor(Node const* note) const override;
};

// The note's address in the program's URL scheme, made afresh on every read by the maker the
// application installs; empty text until it does.
class NoteURLAttribute : public ReadOnlyAttribute {
public:
    using Maker = std::function<std::string(Node const* note)>;

    NoteURLAttribute(std::string const& name, Attribute* parent, bool editable, Type type)
        : ReadOnlyAttribute(name, parent, editable, type) {}
    ValueRef ValueFor(Node const* note) const override;
    // An empty maker puts the empty text back.
    static void SetMaker(Maker maker);
};

// Whether the note is an alias; a value stored on a note is kept but never read back.
class AliasAttribute : public BasicAttribute {
public:
    AliasAttribute(std::string const& name, Attribute* parent)
        : BasicAttribute(name, parent, false, kBoolean) {}
    ValueRef ValueFor(Node const* note) const override;
};

class AdornmentAttribute : public BasicAttribute {
public:
    AdornmentAttribute(std::string const& name, Attribute* parent)
        : BasicAttribute(name, parent, false, kBoolean) {}
    ValueRef ValueFor(Node const* note) const override;
};

// Follows "MapBackgroundColor" until a note or a prototype sets it.
class TimelineScaleColor2Attribute : public BasicAttribute {
public:
    TimelineScaleColor2Attribute(std::string const& name, Attribute* parent)
        : BasicAttribute(name, parent, true, kColor) {}
    ValueRef ValueFor(Node const* note) const override;
};

// The note's plain text, kept in its text content rather than among its values.
class TextAttribute : public BasicAttribute {
public:
    TextAttribute(std::string const& name, Attribute* parent);
    ValueRef ValueFor(Node const* note) const override;
    ValueRef ImmediateValue(Node const* note) const override;
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;
};

// The note's name, kept on the note an alias stands for.
class NameAttribute : public BasicAttribute {
public:
    NameAttribute(std::string const& name, Attribute* parent) : BasicAttribute(name, parent, true, kString) {}
    ValueRef ValueFor(Node const* note) const override;
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;
};

// The name of the note's prototype; setting it chooses the prototype by name.
class PrototypeAttribute : public BasicAttribute {
public:
    PrototypeAttribute(std::string const& name, Attribute* parent)
        : BasicAttribute(name, parent, true, kString) {}
    ValueRef ValueFor(Node const* note) const override;
    ValueRef ImmediateValue(Node const* note) const override { return ValueFor(note); }
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;
};

// "Container": the path of the note's father, each name followed by "/"; setting it moves the
// note to the end of the children of the note at that path, made when missing.
class ParentAttribute : public BasicAttribute {
public:
    ParentAttribute(std::string const& name, Attribute* parent)
        : BasicAttribute(name, parent, true, kString) {}
    ValueRef ValueFor(Node const* note) const override;
    ValueRef ImmediateValue(Node const* note) const override { return ValueFor(note); }
    void Set(Node* note, ValueRef value) const override;
    // Moves the note to the end of the root's children.
    void Remove(Node* note) const override;
};

// The source note's visible inbound links, prototype links left out.
class InboundLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// The source note's visible outbound links, prototype and web links left out.
class OutboundLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// The source note's visible outbound web links, prototype links included.
class WebLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// The source note's visible outbound text links, prototype and web links included.
class TextLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

// The source note's visible outbound links that are not text links, prototype and web links
// included.
class PlainLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    long DoGetValue(Node const* note) const override;
};

}  // namespace weft
