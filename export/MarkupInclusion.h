#pragma once

#include <string>
#include <vector>

#include "export/MarkupExportElement.h"

namespace weft {

// "include": the designated notes (";" between designators), each written through its own
// template or the one named, into the page being written.
class MarkupInclude : public MarkupExportElement {
public:
    MarkupInclude(std::string name, std::string arguments);
    int Type() const override { return 3; }
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    virtual std::vector<Node const*> ChosenNodes(Node const* note, ExportTemplate* exportTemplate) const;
    // One included note's text; the circular-include or missing-template message instead.
    virtual std::string DoExport(Node const* included, Node const* current,
                                 ExportTemplate* exportTemplate) const;

protected:
    std::string const& Designator() const { return designator_; }

private:
    std::string designator_;
    std::string templateName_;
};

// "randomchildof": one child, chosen at random, of the note of that name; a childless note
// itself.
class MarkupRandomChild : public MarkupInclude {
public:
    using MarkupInclude::MarkupInclude;
    std::vector<Node const*> ChosenNodes(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "descendants": the exportable descendants of the note (of its original, for an alias) in
// outline order, each through the named template or its own, up to a limit tested after each.
class MarkupIncludeChildrenHere : public MarkupExportElement {
public:
    MarkupIncludeChildrenHere(std::string name, std::string arguments);
    int Type() const override { return 2; }
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    // The next note of the walk: the next in outline order.
    Node const* Next(Node const* note) const override;

private:
    std::string templateName_;
    long limit_ = -1;
};

// "children": the same over the children alone.
class MarkupIncludeJustChildrenHere : public MarkupIncludeChildrenHere {
public:
    using MarkupIncludeChildrenHere::MarkupIncludeChildrenHere;
    Node const* Next(Node const* note) const override;
};

}  // namespace weft
