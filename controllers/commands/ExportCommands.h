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
    // A whole-document export from the root, with the window's progress bar.
    void exportFromRoot(DocumentExporter& exporter) const;
};

// A whole-document export of the kind: offered unless the inspector is the key window or an
// export is running; starts from the root.
template <ExporterKind Kind>
class KlxMapViewControllerExportDocument : public KlxMapViewControllerExportNote {
public:
    using KlxMapViewControllerExportNote::KlxMapViewControllerExportNote;
    bool validateMenuItem(MenuItem&) override { return canExportDocument(); }

protected:
    std::shared_ptr<DocumentExporter> createExporter(ExportingDocument& document) const override {
        return document.makeExporter(Kind);
    }
    void prepareToExport(DocumentExporter& exporter) override { exportFromRoot(exporter); }
};

class KlxMapViewControllerExportHTML
    : public Answering<KlxMapViewControllerExportDocument<ExporterKind::kHTML>, "exportHTML:"> {
public:
    using Answering::Answering;

protected:
    // Starts where the exporter chooses.
    void prepareToExport(DocumentExporter& exporter) override;
};

class KlxMapViewControllerExportOutline
    : public Answering<KlxMapViewControllerExportDocument<ExporterKind::kOutline>, "exportOutline:"> {
public:
    using Answering::Answering;
};

class KlxMapViewControllerExportDocumentRTF
    : public Answering<KlxMapViewControllerExportDocument<ExporterKind::kText>, "exportDocumentRTF:"> {
public:
    using Answering::Answering;
};

}  // namespace weft
