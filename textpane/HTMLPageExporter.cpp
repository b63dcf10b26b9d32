/*
 * Adapts the document's HTML exporter to the page exporter interface, returning a note's page as a
 * string. One exporter serves all calls on the object, so state that an export changes in it
 * carries over unless put back.
 */
#include "textpane/HTMLPageExporter.h"

#include <sstream>

#include "export/HTMLExporter.h"
#include "export/KlxTemplateNotes.h"
#include "export/NodeExport.h"

namespace weft {

HTMLPageExporter::HTMLPageExporter(Hypertext* document)
    : document_(document), exporter_(std::make_shared<HTMLExporter>(document)) {}

HTMLPageExporter::~HTMLPageExporter() = default;

std::unique_ptr<PageExporter> HTMLPageExporter::Make(Hypertext* document) {
    return std::make_unique<HTMLPageExporter>(document);
}

bool HTMLPageExporter::IsExportable(Node const* note) const {
    return NodeExport(note).IsExportable();
}

std::string HTMLPageExporter::ExportOne(Node* note, AbstractHTMLView* pieces) {
    // The call makes this note the current one and hands back the note before it, which is
    // restored once the page is written.
    Node const* previous = exporter_->IsExporting(note);
    std::ostringstream out;
    exporter_->ExportOne(out, note, pieces);
    exporter_->IsExporting(previous);
    return out.str();
}

std::string HTMLPageExporter::FileFor(Node const* note) const {
    return exporter_->FileFor(note).UnixPath();
}

std::vector<std::string> HTMLPageExporter::TemplateNames() const {
    std::vector<std::string> names;
    for (Node* note : KlxTemplateNotes(document_).Get()) names.push_back(NodeExport(note).NSPathName());
    return names;
}

}  // namespace weft
