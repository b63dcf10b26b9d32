/*
 * Asks the user for an output file and writes the styled text given beforehand through SetResult
 * as RTF. The document's root stands for the exported note in the notices before and during the
 * save.
 */
#include "export/AttributeBrowserExporter.h"

#include "foundation/richtext/Rtf.h"
#include "model/document/HypertextFacade.h"

namespace weft {

AttributeBrowserExporter::AttributeBrowserExporter(Hypertext* document) : SingleNoteExporter(document) {
    HypertextFacade(document).WillExport(HypertextFacade(document).Root());
}

void AttributeBrowserExporter::Export(bool flag) {
    // The captured pointer keeps a shared exporter alive until the answer comes; Stop runs even
    // when no file was chosen.
    Prepare(flag, [this, keep = weak_from_this().lock()](bool prepared) {
        if (prepared) ExportDocument();
        Stop();
    });
}

void AttributeBrowserExporter::Prepare(bool, std::function<void(bool)> then) {
    ChooseOutput("Attribute Browser Export", "data" + Extension(), SFile::NoFile(), std::move(then));
}

void AttributeBrowserExporter::ExportDocument() {
    IsExporting(HypertextFacade(GetHypertext()).Root());
    WriteFile(OutputFile(), platform::WriteRtf(result_));
}

}  // namespace weft
