#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace weft {

class AbstractHTMLView;
class Hypertext;
class Node;

// The HTML export of one note's page, as the panes that preview or show the export see it.
// Made for one document and used on one thread at a time.
class PageExporter {
public:
    virtual ~PageExporter() = default;
    virtual bool IsExportable(Node const* note) const = 0;
    // The note's page; the empty text for a note that is not exported. Each template element
    // hands the receiver, when there is one, the text it writes as it writes it.
    virtual std::string ExportOne(Node* note, AbstractHTMLView* pieces) = 0;
    // The path the page would be written to.
    virtual std::string FileFor(Node const* note) const = 0;
    // The names of the document's export templates.
    virtual std::vector<std::string> TemplateNames() const = 0;
};

using PageExporterMaker = std::function<std::unique_ptr<PageExporter>(Hypertext* document)>;

}  // namespace weft
