#pragma once

#include <memory>

#include "model/document/DocumentExporter.h"

namespace weft {

// The exporters a view's commands can start.
enum class ExporterKind { kSingleNote, kHTML, kOutline, kText };

// The document's side of exporting: it makes the exporters for its hypertext and keeps the
// one installed, which tells whether an export is running.
class ExportingDocument {
public:
    virtual ~ExportingDocument() = default;
    virtual std::shared_ptr<DocumentExporter> makeExporter(ExporterKind kind) = 0;
    // Replaces any earlier exporter; none removes it.
    virtual void ExportWith(std::shared_ptr<DocumentExporter> exporter) = 0;
    virtual std::shared_ptr<DocumentExporter> exporter() const = 0;
    // True when no exporter is installed or the installed one has stopped.
    virtual bool canExport() const = 0;
    // Whether the application's key window is the document's inspector.
    virtual bool inspectorIsKey() const = 0;
};

}  // namespace weft
