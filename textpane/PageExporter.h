#pragma once

#include <functional>
#include <memory>
#include <string>

namespace weft {

class Hypertext;
class Node;

// The HTML export of one note's page, as the panes that preview or show the export see it.
// Made for one document and used on one thread at a time.
class PageExporter {
public:
    virtual ~PageExporter() = default;
    virtual bool IsExportable(Node const* note) const = 0;
    // The note's page; the empty text for a note that is not exported.
    virtual std::string ExportOne(Node* note) = 0;
    // The path the page would be written to.
    virtual std::string FileFor(Node const* note) const = 0;
};

using PageExporterMaker = std::function<std::unique_ptr<PageExporter>(Hypertext* document)>;

}  // namespace weft
