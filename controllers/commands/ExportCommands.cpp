/*
 * Runs each export through one fixed sequence in doCommand: create the exporter, install it in the
 * document, prepare it, start it. Subclasses change only createExporter and prepareToExport. The
 * document's exporter is the shared state: canExport consults it, so one that never started has to
 * be taken out again.
 */
#include "controllers/commands/ExportCommands.h"

#include <libintl.h>

#include "controllers/MapCoordinator.h"
#include "foundation/menus/Menu.h"
#include "model/document/HypertextFacade.h"
#include "platform/Log.h"

namespace weft {

namespace {

ExportingDocument* DocumentOf(KlxMapViewControllerAction const& command) {
    Actionable* runner = command.controller();
    return runner != nullptr ? runner->exportingDocument() : nullptr;
}

}  // namespace

bool KlxMapViewControllerExportNote::validateMenuItem(MenuItem& item) {
    std::size_t const selected = selectedNotes().size();
    if (selected > 1) return false;
    item.title = gettext("Export Selected Note");
    return selected == 1;
}

void KlxMapViewControllerExportNote::doCommand(CommandSender const*) {
    ExportingDocument* document = DocumentOf(*this);
    if (document == nullptr) return;
    std::shared_ptr<DocumentExporter> exporter = createExporter(*document);
    // Leaves the exporter installed earlier in place when no new one could be made.
    if (exporter == nullptr) return;
    document->ExportWith(exporter);
    prepareToExport(*exporter);
    try {
        exporter->Export(true);
    } catch (...) {
        platform::Log(platform::LogLevel::Error, "Export failed");
        // A failed start runs nothing, so it must not keep the export commands off.
        if (document->exporter() == exporter) document->ExportWith(nullptr);
    }
}

std::shared_ptr<DocumentExporter> KlxMapViewControllerExportNote::createExporter(
    ExportingDocument& document) const {
    return document.makeExporter(ExporterKind::kSingleNote);
}

void KlxMapViewControllerExportNote::prepareToExport(DocumentExporter& exporter) {
    exporter.IsExporting(selectedNote());
}

bool KlxMapViewControllerExportNote::canExportDocument() const {
    ExportingDocument* document = DocumentOf(*this);
    return document != nullptr && !document->inspectorIsKey() && document->canExport();
}

void KlxMapViewControllerExportNote::willExport() const {
    if (MapCoordinator* window = coordinator()) window->willExport();
}

void KlxMapViewControllerExportNote::exportFromRoot(DocumentExporter& exporter) const {
    exporter.IsExporting(HypertextFacade(hypertext()).Root());
    willExport();
}

void KlxMapViewControllerExportHTML::prepareToExport(DocumentExporter&) {
    // Does not call the parent's version, which would set the root as the starting note.
    willExport();
}

}  // namespace weft
