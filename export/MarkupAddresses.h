#pragma once

#include <string>

#include "export/MarkupExportElement.h"

namespace weft {

// Where a designated note's page lies in the exported site. A designator that finds no note
// falls back to the current note; without a template every value is empty.

// "file": the page's file name.
class MarkupFileName : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "path": the page's path below the export folder.
class MarkupPath : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "directory": the path up to and including its last "/".
class MarkupDirectory : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "url" and its shorthands: the page's address from the page being written.
class MarkupURL : public MarkupPath {
public:
    using MarkupPath::MarkupPath;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

class MarkupHost : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "root": the root path set for the page, else one "../" per level above the page.
class MarkupRoot : public MarkupPath {
public:
    using MarkupPath::MarkupPath;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "setroot": sets the root path for the rest of the page; writes nothing.
class MarkupSetRoot : public MarkupExportElement {
public:
    MarkupSetRoot(std::string name, std::string arguments);
    bool Eval(Node const*, ExportTemplate*) const override { return true; }
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;

private:
    std::string rootPath_;
};

// "linkto": an anchor to the designated note's page, with an optional text and class.
class MarkupLinkTo : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

}  // namespace weft
