#pragma once

#include <array>
#include <string>

#include "export/MarkupConditions.h"
#include "model/links/LinkBundle.h"

namespace weft {

class Link;

// A list of anchors wrapped in list markup: arguments 0 to 3 are the list prefix, item prefix,
// item suffix and list suffix; "default" takes the current note's "HTMLList…" attributes.
class MarkupList : public MarkupWithArgumentList {
public:
    MarkupList(std::string name, std::string arguments);
    virtual std::string Prefix(Node const* note) const;
    virtual std::string ItemPrefix(Node const* note) const;
    virtual std::string ItemSuffix(Node const* note) const;
    virtual std::string Suffix(Node const* note) const;
    // The opening anchor tag of a link, with its class, title and browser target.
    virtual std::string ExportLink(Link const* link, std::string const& url) const;

protected:
    // An anchor to the note's page from the current note's page around its filtered name.
    std::string Anchor(Node const* to, Node const* note, ExportTemplate* exportTemplate) const;

private:
    std::string Markup(std::size_t index, Node const* note, char const* attribute) const;

    std::array<std::string, 4> markup_{"default", "default", "default", "default"};
};

// "ancestors": a breadcrumb from the top down, its markup written as it stands.
class MarkupAncestors : public MarkupList {
public:
    using MarkupList::MarkupList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "siblings": the parent's exportable children, the current note among them without an anchor.
class MarkupSiblings : public MarkupList {
public:
    using MarkupList::MarkupList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "childlinks": the note's exportable children.
class MarkupChildLinks : public MarkupList {
public:
    using MarkupList::MarkupList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// A list of one kind of the note's links; argument 4 filters them by type name (a regular
// expression; one that does not compile keeps every link). While an item is written, the
// template and the action context name its link.
class MarkupLinkList : public MarkupList {
public:
    MarkupLinkList(std::string name, std::string arguments);
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    virtual LinkBundle GetLinks(Node const* note) const = 0;
    virtual Node const* Target(Link const* link) const;
    virtual std::string URL(Link const* link, Node const* note, ExportTemplate* exportTemplate) const;

protected:
    std::string const& TypeFilter() const { return typeFilter_; }
    // An alias without links of its own lists those of its original.
    LinkBundle OrOriginals(Node const* note, LinkBundle (*links)(Node const*)) const;

private:
    std::string typeFilter_;
};

// "basiclinks", "outboundlinks": outbound basic links without web links.
class MarkupBasicLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
};

class MarkupOutboundBasicLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
};

class MarkupInboundLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
    Node const* Target(Link const* link) const override;
};

// One link per source note.
class MarkupInboundBasicLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
    Node const* Target(Link const* link) const override;
};

// One link per source note.
class MarkupInboundTextLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
    Node const* Target(Link const* link) const override;
};

class MarkupOutboundTextLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
};

// "outboundweblinks": each anchor goes to the link's own address.
class MarkupWebLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
    std::string URL(Link const* link, Node const* note, ExportTemplate* exportTemplate) const override;
};

}  // namespace weft
