#pragma once

#include <memory>
#include <string_view>

#include "controllers/commands/DocumentExports.h"
#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// The export commands of a document window: each installs a new exporter as the document's,
// tells it where to start and starts it asking for options. None records undo.

// Exports the selected note as one web page; the parent of the whole-document exports.
class KlxMapViewControllerExportNote : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "exportNote:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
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

class KlxMapViewControllerExportHTML : public KlxMapViewControllerExportNote {
public:
    static constexpr std::string_view kSelector = "exportHTML:";
    using KlxMapViewControllerExportNote::KlxMapViewControllerExportNote;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;

protected:
    std::shared_ptr<DocumentExporter> createExporter(ExportingDocument& document) const override;
    // Starts where the exporter chooses.
    void prepareToExport(DocumentExporter& exporter) override;
};

class KlxMapViewControllerExportOutline : public KlxMapViewControllerExportNote {
public:
    static constexpr std::string_view kSelector = "exportOutline:";
    using KlxMapViewControllerExportNote::KlxMapViewControllerExportNote;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;

protected:
    std::shared_ptr<DocumentExporter> createExporter(ExportingDocument& document) const override;
    // Starts from the root.
    void prepareToExport(DocumentExporter& exporter) override;
};

class KlxMapViewControllerExportDocumentRTF : public KlxMapViewControllerExportNote {
public:
    static constexpr std::string_view kSelector = "exportDocumentRTF:";
    using KlxMapViewControllerExportNote::KlxMapViewControllerExportNote;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;

protected:
    std::shared_ptr<DocumentExporter> createExporter(ExportingDocument& document) const override;
    // Starts from the root.
    void prepareToExport(DocumentExporter& exporter) override;
};

}  // namespace weft
