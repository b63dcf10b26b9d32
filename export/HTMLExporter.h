#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "export/Exporter.h"

namespace weft {

class AbstractHTMLView;
class ExportFileManager;

// Writes a document as a web site: one page per exported note, shaped by the note's template
// or the document's default, into a folder the user chooses; the pages of a note's children
// go into a folder named after the note's page. Also writes one note's page into a stream for
// the panes that preview the export, and answers the names templates ask for.
class HTMLExporter : public Exporter {
public:
    explicit HTMLExporter(Hypertext* document);
    ~HTMLExporter() override;

    std::string RelativeURL(Node const* target, Node const* page) const override;
    std::string FileNameFor(Node const* note) const override;
    std::string NameOfFile(Node const* note) const override;
    std::string AuxFileName(Node const* note) override;
    // The address of the note's picture as seen from the page being written.
    std::string ImageFileName(Node const* note, int index) const override;
    std::string ImageLocalFileName(Node const* note, int index) const override;
    bool UseHTML() const override { return true; }
    // Asks for the export folder.
    void Prepare(bool flag, std::function<void(bool)> then) override;
    // Writes the note's page unless the file already holds it.
    void ExportToFile(Node const* note) override;
    void ExportChildrenOf(Node const* note) override;

    // The note's page, after its network-fed values are refreshed; the view, when given,
    // receives the pieces as they are made.
    virtual void ExportOne(std::ostream& out, Node const* note, AbstractHTMLView* view);
    virtual SFile FileFor(Node const* note) const;
    // All names of a run come from one manager, made on first use.
    virtual ExportFileManager* GetFileManager() const;
    // A template from the note's own template note, or none.
    virtual std::unique_ptr<ExportTemplate> ExportTemplateFor(Node const* note);
    // Makes the folder for the children of the child's parent; false after a failure.
    virtual bool PrepareDirectoryFor(Node const* child);
    // Every fifth note below the top level.
    virtual void ReportProgress(Node const* note);

private:
    mutable std::unique_ptr<ExportFileManager> files_;
};

}  // namespace weft
