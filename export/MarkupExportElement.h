#pragma once

#include <istream>
#include <memory>
#include <string>

#include "export/ExportElement.h"
#include "model/expressions/ArgList.h"

namespace weft {

// The base of the elements written with a caret: their name, argument text and arguments, and
// the services the element families share.
class MarkupExportElement : public ExportElement {
public:
    explicit MarkupExportElement(std::string name, std::string arguments = {});

    int Export(std::ostream& stream, Node const* note, ExportTemplate* exportTemplate,
               AbstractHTMLView* view) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override { return name_; }

    // The note a designator names from the note: "" the note, "current" the page, "source" and
    // "destination" the listed link's ends, else an export path. Not found: null when strict,
    // else the note itself.
    virtual Node const* GetNodeNamed(Node const* note, std::string const& designator,
                                     ExportTemplate* exportTemplate, bool strict) const;
    virtual Node const* GetNodeNamed(Node const* note, Node const* scope, std::string const& designator,
                                     ExportTemplate* exportTemplate, bool strict) const;
    virtual bool CanBeExported(Node const* note) const;
    // Also true for a note the template is writing by inclusion, whatever its "HTMLDontExport".
    bool CanBeExported(Node const* note, ExportTemplate* exportTemplate) const;
    virtual bool AlreadyIncluded(Node const* note, ExportTemplate* exportTemplate) const;
    virtual Node const* GetCurrentNode(ExportTemplate* exportTemplate) const;
    virtual bool IsExported(Node const* note) const;
    // The next or previous exportable note in outline order, passing over others only while
    // they lie inside the starting note.
    virtual Node const* Next(Node const* note) const;
    virtual Node const* Previous(Node const* note) const;
    // The nearest younger or elder exportable sibling.
    virtual Node const* NextSibling(Node const* note) const;
    virtual Node const* PrevSibling(Node const* note) const;
    virtual bool EncodeEntities(Node const* note) const;
    virtual bool UsingEntities(ExportTemplate* exportTemplate) const;
    virtual std::string EntityFilter(std::string const& text, Node const* note,
                                     ExportTemplate* exportTemplate) const;
    // The template of the template note the name designates from the note; null when none.
    virtual std::unique_ptr<ExportTemplate> LoadExportTemplate(std::string const& name, Node const* note,
                                                               Node const* current,
                                                               ExportTemplate* exportTemplate) const;
    virtual std::unique_ptr<ExportTemplate> LoadExportTemplate(Node const* note,
                                                               ExportTemplate* exportTemplate) const;
    virtual Node const* ExportTemplateInNote(Node const* note) const;
    // A text holding carets evaluated as a template; up to 20 nested evaluations per thread.
    virtual std::string EvaluateArgument(std::string const& text, Node const* note,
                                         ExportTemplate* exportTemplate) const;
    virtual void Including(Node const* note, ExportTemplate* exportTemplate) const;
    virtual std::string TrimQuotes(std::string const& text) const;
    virtual std::string URLFor(Node const* note, Node const* from, ExportTemplate* exportTemplate) const;

    std::string const& Name() const { return name_; }
    std::string const& Arguments() const { return arguments_; }
    ArgList const& GetArgs() const { return args_; }
    std::string Argument(long index) const { return args_.at(index); }

    // The element for a lower-case name; unknown names write themselves back as text.
    static std::unique_ptr<ExportElement> Create(std::string const& name, std::string const& arguments,
                                                 std::istream& stream);
    // Exactly one element at the stream, its caret already read.
    static std::unique_ptr<ExportElement> FromStream(std::istream& stream);
    static std::string lowercase(std::string const& text);

protected:
    // Parses the argument text as a template into the children; at least one child results.
    void ParseArgument();

private:
    std::string name_;
    std::string arguments_;
    ArgList args_;
};

// An element whose first argument designates the note it speaks of.
class MarkupNodeRelative : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    virtual Node const* GetNode(Node const* note, ExportTemplate* exportTemplate, bool strict) const;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

}  // namespace weft
