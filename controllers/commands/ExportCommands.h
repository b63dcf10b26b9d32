#pragma once

#include <memory>
#include <string_view>

#include "controllers/commands/DocumentExports.h"
#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// The export commands of a document window: each installs a new exporter as the document's,
// tells it where to start and starts it asking for options. None records undo.

// Exports the selected note as one web page; the parent of the whole-document exports.
class KlxMapViewControllerExportNote : public Answering<KlxMapViewControllerAction, "exportNote:"> {
public:
    using Answering::Answering;
    // Offered with exactly one note selected; titled unless two or more are.
    bool validateMenuItem(MenuItem& item) override;
    // A start that throws is logged and its exporter removed again, so export stays offered.
    void doCommand(CommandSender const* sender) override;

protected:
    virtual std::shared_ptr<DocumentExporter> createExporter(ExportingDocument& document) const;
    virtual void prepareToExport(DocumentExporter& exporter);
    // Offered unless the inspector is the key window or an export is running.
    bool canExportDocument() const;
    // The window's progress bar goes to the document for a whole-document export.
    void willExport() const;
};

// A whole-document export of the kind: offered unless the inspector is the key window or an
// export is running; starts from the root.
class KlxMapViewControllerExportDocument : public KlxMapViewControllerExportNote {
public:
    using KlxMapViewControllerExportNote::KlxMapViewControllerExportNote;
    bool validateMenuItem(MenuItem& item) override;

protected:
    virtual ExporterKind kind() const = 0;
    std::shared_ptr<DocumentExporter> createExporter(ExportingDocument& document) const override;
    void prepareToExport(DocumentExporter& exporter) override;
};

class KlxMapViewControllerExportHTML : public Answering<KlxMapViewControllerExportDocument, "exportHTML:"> {
public:
    using Answering::Answering;

protected:
    ExporterKind kind() const override { return ExporterKind::kHTML; }
    // Starts where the exporter chooses.
    void prepareToExport(DocumentExporter& exporter) override;
};

class KlxMapViewControllerExportOutline
    : public Answering<KlxMapViewControllerExportDocument, "exportOutline:"> {
public:
    using Answering::Answering;

protected:
    ExporterKind kind() const override { return ExporterKind::kOutline; }
};

class KlxMapViewControllerExportDocumentRTF
    : public Answering<KlxMapViewControllerExportDocument, "exportDocumentRTF:"> {
public:
    using Answering::Answering;

protected:
    ExporterKind kind() const override { return ExporterKind::kText; }
};

}  // namespace weft
