/*
 * Exports one note's page to a file the user picks. Prepare proposes a name and folder,
 * ChooseOutput stores the answer and reports it through then, and ExportDocument renders the page
 * in memory before writing it.
 */
#include "export/SingleNoteExporter.h"

#include <sstream>

#include "export/ExportFileManager.h"
#include "export/ExportPanels.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

std::string SingleNoteExporter::Extension() const {
    return GetFileManager()->GetHTMLExtension(Exporting());
}

void SingleNoteExporter::Prepare(bool, std::function<void(bool)> then) {
    Node const* note = Exporting();
    SFile const folder = FileFor(note).Parent();
    ChooseOutput("HTML Export Folder", NodeFacade(note).DisplayName() + Extension(),
                 folder.Exists() ? folder : SFile::NoFile(), std::move(then));
}

void SingleNoteExporter::ChooseOutput(std::string const& title, std::string const& proposed,
                                      SFile const& folder, std::function<void(bool)> then) {
    ExportPanels* panels = Panels();
    if (panels == nullptr) {
        // Without panels nobody can be asked, so the file is cleared and the caller hears false at
        // once.
        SetFile(SFile::NoFile());
        return then(false);
    }
    panels->ChooseFile({title, "Export", proposed, folder},
                       [this, then = std::move(then)](std::optional<SFile> chosen) {
                           // The file is stored before then runs, so whatever then starts finds
                           // it; a cancelled panel clears it.
                           SetFile(chosen ? *chosen : SFile::NoFile());
                           then(chosen.has_value());
                       });
}

void SingleNoteExporter::ExportDocument() {
    Node const* note = Exporting();
    if (note == nullptr || !CanExport(note)) return;
    std::ostringstream out;
    ExportOne(out, note, nullptr);
    WriteFile(OutputFile(), out.str());
}

}  // namespace weft
